// The order page's invoice section: the invoice's status words, the strict read of an invoice
// document, what the section shows for an order and its invoice, and the texts of issuing one.
#include "core/api/frappe_exception.h"
#include "core/json/type_failure.h"
#include "features/orders/domain/order_invoice.h"
#include "features/orders/presentation/order_invoicing_content.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

#include <stdexcept>

namespace order_invoicing_test {

using testing::j;

namespace {

// Checks how an invoice document becomes an OrderInvoice, which body and texts an order then gets,
// and what is said once issuing succeeds or fails. Documents go through fromDoc, and the result is
// joined with an order and a language in OrderInvoicingContent::of. Several fields are flattened
// into one string or list so that a single comparison covers them. Expected labels come from the
// real translations, so rewording those can fail these checks.
std::shared_ptr<const AppLocalizations> localized(const QString& language = QStringLiteral("en"))
{
    return lookupAppLocalizations(language);
}

// "<label>|<tone>" of a status.
QString shownStatus(OrderInvoiceStatus status)
{
    // The status holds a translation key and a tone, not finished text, so the label is looked up
    // here in English.
    return localized()->text(status.labelKey()) + u'|' + statusIntentName(status.intent());
}

}  // namespace

class OrderInvoicingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A separate flag marks absence, since an empty text is a case of its own. Blank or absent
    // means not issued, "paid" in any letter case and with outer blanks means paid, and other text
    // means issued.
    void status_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("absent") << false << QString() << "Not issued|info";
        QTest::newRow("empty") << true << "" << "Not issued|info";
        QTest::newRow("blank") << true << "  " << "Not issued|info";
        QTest::newRow("paid in blanks") << true << " paid " << "Paid|success";
        QTest::newRow("paid in capitals") << true << "PAID" << "Paid|success";
        QTest::newRow("Paid") << true << "Paid" << "Paid|success";
        QTest::newRow("Unpaid") << true << "Unpaid" << "Issued|warning";
        QTest::newRow("Draft") << true << "Draft" << "Issued|warning";
        QTest::newRow("already_drafted") << true << "already_drafted" << "Issued|warning";
        QTest::newRow("Overdue") << true << "Overdue" << "Issued|warning";
        // The whole text must equal "paid"; looking for the word inside it would show a part
        // payment as settled.
        QTest::newRow("partly paid is not paid") << true << "Partly Paid" << "Issued|warning";
    }
    void status()
    {
        QFETCH(bool, present);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(shownStatus(OrderInvoiceStatus::fromString(present ? std::optional<QString>(text) : std::nullopt)), shown);
    }

    // "<name>|<total>|<status>|<date>", "none" for what is absent, or "fails" for a type failure.
    void readsTheDocument_data()
    {
        // Name, total and status are strict: a wrong type fails the whole read. The posting date
        // is lenient, and anything unreadable there just means no date. Missing and null fields
        // take their defaults, with the total at 0.
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("read");
        QTest::newRow("every field") << "{'name':'ACC-SINV-1','grand_total':149999.5,'status':'Paid',"
                                        "'posting_date':'2026-03-01','docstatus':1}"
                                     << "ACC-SINV-1|149999.5|Paid|2026-03-01";
        QTest::newRow("empty map") << "{}" << "none|0|Not issued|none";
        QTest::newRow("no status") << "{'name':'ACC-SINV-1','grand_total':100}" << "ACC-SINV-1|100|Not issued|none";
        QTest::newRow("nulls") << "{'name':null,'grand_total':null,'status':null,'posting_date':null}"
                               << "none|0|Not issued|none";
        // A whole JSON number must be accepted for the total, although the field also holds
        // fractions.
        QTest::newRow("whole total") << "{'name':'A','grand_total':0}" << "A|0|Not issued|none";
        QTest::newRow("date and time") << "{'name':'A','posting_date':'2026-03-01 10:00:00'}" << "A|0|Not issued|2026-03-01";
        // Unlike a number in the name or status, a number here does not fail the read.
        QTest::newRow("date not a text: no date") << "{'name':'A','posting_date':20260301}" << "A|0|Not issued|none";
        QTest::newRow("date not a date: no date") << "{'name':'A','posting_date':'soon'}" << "A|0|Not issued|none";
        QTest::newRow("blank date: no date") << "{'name':'A','posting_date':''}" << "A|0|Not issued|none";
        QTest::newRow("name a number") << "{'name':5,'grand_total':100}" << "fails";
        // The text '100' is not converted, and in the next row neither is a boolean.
        QTest::newRow("total a numeric text") << "{'name':'A','grand_total':'100'}" << "fails";
        QTest::newRow("total a boolean") << "{'name':'A','grand_total':true}" << "fails";
        QTest::newRow("status a number") << "{'name':'A','status':1}" << "fails";
        QTest::newRow("status a list") << "{'name':'A','status':['Paid']}" << "fails";
    }
    void readsTheDocument()
    {
        QFETCH(QString, doc);
        QFETCH(QString, read);
        // Both mismatches are caught. A read that should fail but returns stops at the QVERIFY,
        // and one that throws unexpectedly reaches the handler, where "fails" differs from the
        // expected text.
        try {
            const OrderInvoice invoice = OrderInvoice::fromDoc(j(doc));
            QVERIFY(read != QLatin1String("fails"));
            // Twelve significant digits keep 149999.5 intact; the default of six would lose the
            // half.
            const QString shown = QStringList{invoice.name.value_or(QStringLiteral("none")),
                                              QString::number(invoice.grandTotal, 'g', 12),
                                              localized()->text(invoice.status.labelKey()),
                                              invoice.postingDate ? invoice.postingDate->date().toString(Qt::ISODate)
                                                                  : QStringLiteral("none")}
                                      .join(u'|');
            QCOMPARE(shown, read);
            // Holds for this table because none of its names is an empty text; that case has its
            // own check.
            QCOMPARE(invoice.hasInvoice(), invoice.name.has_value());
        } catch (const TypeFailure&) {
            QCOMPARE(QStringLiteral("fails"), read);
        }
    }

    // An empty name is present as a value yet doesn't count as an invoice, so hasInvoice asks for
    // more than a name that was set.
    void anEmptyNameIsNoInvoice()
    {
        QVERIFY(!OrderInvoice::fromDoc(j("{'name':'','grand_total':100}")).hasInvoice());
        QVERIFY(!OrderInvoice::fromDoc(Json()).hasInvoice());
        // A list is not a document, but it gives the default invoice instead of a type failure.
        QCOMPARE(OrderInvoice::fromDoc(Json::array()), OrderInvoice{});
    }

    // The body and its texts: "<body>|<status>|<tone>" then the invoice's rows or the note.
    void body_data()
    {
        // An existing invoice decides first, then a draft order, then whether anything has
        // shipped. The five entries are body with status and tone, number, total, date and note;
        // those that don't apply are empty.
        QTest::addColumn<QString>("orderStatus");
        QTest::addColumn<double>("delivered");
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("shown");
        // The half in 699999.5 shows that totals are rounded to whole units: the card reads
        // ₸700,000.
        const QString paid = QStringLiteral("{'name':'ACC-SINV-2026-00012','grand_total':699999.5,'status':'Paid',"
                                            "'posting_date':'2026-03-01'}");
        // Shared by three rows to show that neither a draft order nor zero shipped hides an
        // existing invoice.
        const QStringList box{"invoice|Paid|success", "Invoice number: ACC-SINV-2026-00012", "Invoice total: ₸700,000",
                              "Mar 1, 2026", ""};
        // Both notes are fetched by key, so the rows pin which note appears and not how it is
        // worded.
        const QString draftNote = localized()->text(QStringLiteral("orderInvoiceDraftOrderNote"));
        const QString nothingNote = localized()->text(QStringLiteral("orderInvoiceNothingShippedNote"));
        QTest::newRow("an invoice") << "To Bill" << 100.0 << paid << "en" << box;
        QTest::newRow("an invoice of a draft order") << "Draft" << 0.0 << paid << "en" << box;
        QTest::newRow("an invoice, nothing shipped") << "To Deliver and Bill" << 0.0 << paid << "en" << box;
        // The body follows the invoice's name and the chip follows its status. With no status, the
        // invoice is shown while its chip still says "Not issued".
        QTest::newRow("an invoice without a date or status")
            << "To Bill" << 100.0 << "{'name':'ACC-SINV-9','grand_total':100}" << "en"
            << QStringList{"invoice|Not issued|info", "Invoice number: ACC-SINV-9", "Invoice total: ₸100", "", ""};
        QTest::newRow("draft, nothing shipped") << "Draft" << 0.0 << "{}" << "en"
                                                << QStringList{"draftOrder|Not issued|info", "", "", "", draftNote};
        // Being a draft outweighs the 50 percent shipped, so no invoice can be issued yet.
        QTest::newRow("draft, even when shipped") << "Draft" << 50.0 << "{}" << "en"
                                                  << QStringList{"draftOrder|Not issued|info", "", "", "", draftNote};
        QTest::newRow("shipped") << "To Bill" << 100.0 << "{}" << "en"
                                 << QStringList{"issue|Not issued|info", "", "", "", ""};
        // Half a percent already allows issuing; a share cut to a whole number would be 0 and give
        // the other body.
        QTest::newRow("a little shipped") << "To Deliver" << 0.5 << "{}" << "en"
                                          << QStringList{"issue|Not issued|info", "", "", "", ""};
        QTest::newRow("nothing shipped") << "To Deliver and Bill" << 0.0 << "{}" << "en"
                                         << QStringList{"nothingShipped|Not issued|info", "", "", "", nothingNote};
        // The hold plays no part here: only the zero share leads to this note.
        QTest::newRow("on hold, nothing shipped") << "On Hold" << 0.0 << "{}" << "en"
                                                  << QStringList{"nothingShipped|Not issued|info", "", "", "", nothingNote};
        // Digit groups and the ₸ sign are set off by no-break spaces, U+00A0, while the date uses
        // the narrow U+202F. Ordinary blanks would not match.
        QTest::newRow("in Russian")
            << "Completed" << 100.0 << paid << "ru"
            << QStringList{"invoice|Оплачен|success", "Номер счёта: ACC-SINV-2026-00012",
                           "Сумма счёта: 700\u00A0000\u00A0₸", "1 мар. 2026\u202Fг.", ""};
        QTest::newRow("in Kazakh, issued")
            << "To Bill" << 100.0 << "{'name':'ACC-SINV-1','grand_total':5000,'status':'Unpaid'}" << "kk"
            << QStringList{"invoice|Шығарылды|warning", "Шот нөмірі: ACC-SINV-1", "Шот сомасы: 5\u00A0000\u00A0₸", "", ""};
    }
    void body()
    {
        QFETCH(QString, orderStatus);
        QFETCH(double, delivered);
        QFETCH(QString, invoice);
        QFETCH(QString, language);
        QFETCH(QStringList, shown);
        // Designated initialisers must follow the order in which the struct declares its members.
        // Those left out keep their defaults.
        const SalesOrder order{.name = QStringLiteral("SO-1"), .status = SalesOrderStatus::fromWire(orderStatus),
                               .perDelivered = delivered};
        const OrderInvoicingContent c = OrderInvoicingContent::of(order, OrderInvoice::fromDoc(j(invoice)), *localized(language));
        // The extra parentheses keep the commas inside the braces from splitting the QCOMPARE
        // macro's arguments.
        QCOMPARE((QStringList{c.body + u'|' + c.statusLabel + u'|' + c.statusIntent, c.number, c.total, c.date, c.note}),
                 shown);
    }

    // The read is lenient here: a text is trimmed, a number becomes text, and anything else gives
    // an empty name, not a failure. The same number as a document's name fails in
    // readsTheDocument.
    void draftAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("invoice");
        QTest::newRow("a name") << "{'invoice':'ACC-SINV-2026-00021','status':'drafted'}" << "ACC-SINV-2026-00021";
        // The answer's status isn't consulted: an invoice drafted earlier is returned just like a
        // new one.
        QTest::newRow("the live one") << "{'invoice':'ACC-SINV-2026-00012','status':'already_drafted'}"
                                      << "ACC-SINV-2026-00012";
        QTest::newRow("blanks around") << "{'invoice':' ACC-1 '}" << "ACC-1";
        QTest::newRow("a number") << "{'invoice':42}" << "42";
        QTest::newRow("none") << "{'status':'drafted'}" << "";
        QTest::newRow("null") << "{'invoice':null}" << "";
        QTest::newRow("blank") << "{'invoice':'  '}" << "";
        // A nested document is not searched for its name.
        QTest::newRow("a map") << "{'invoice':{'name':'ACC-1'}}" << "";
        QTest::newRow("not a map") << "['ACC-1']" << "";
    }
    void draftAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, invoice);
        QCOMPARE(draftedInvoiceName(j(answer)), invoice);
    }

    void issuingTexts()
    {
        QCOMPARE(orderInvoicingSuccessText(QStringLiteral("ACC-1"), *localized()), QStringLiteral("Invoice ACC-1 created successfully"));
        QCOMPARE(orderInvoicingSuccessText(QStringLiteral("ACC-1"), *localized(QStringLiteral("ru"))),
                 QStringLiteral("Счёт ACC-1 успешно сформирован"));
        QCOMPARE(orderInvoicingSuccessText(QStringLiteral("ACC-1"), *localized(QStringLiteral("kk"))),
                 QStringLiteral("ACC-1 шоты сәтті жасалды"));
        // Without a name there is no success text at all, rather than a sentence with a gap in it.
        QVERIFY(orderInvoicingSuccessText(QString(), *localized()).isEmpty());

        // The parameter is a deduced type so that make_exception_ptr stores the error under its
        // own class. A std::exception parameter would slice it, and the failure text could no
        // longer tell the kinds apart.
        const auto failure = [](auto error) { return orderInvoicingFailureText(std::make_exception_ptr(error), *localized()); };
        // The message is shown as plain text: the tags go, the words between them stay.
        QCOMPARE(failure(ValidationFailure(QStringLiteral("По заказу SO-1 ещё ничего не <b>отгружено</b>."))),
                 QStringLiteral("По заказу SO-1 ещё ничего не отгружено."));
        QCOMPARE(failure(std::runtime_error("the answer was cut short")), QStringLiteral("the answer was cut short"));
        // An error with an empty message falls back to the general sentence, so a failure is never
        // shown blank.
        QCOMPARE(failure(std::runtime_error("")), QStringLiteral("Something went wrong."));
    }
};

TAVRIN_TEST_GUILESS_MAIN(OrderInvoicingTest)

}  // namespace order_invoicing_test

#include "order_invoicing_test.moc"
