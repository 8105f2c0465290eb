// Reading customers, a customer's deals and quotations from server answers; the quotes' validity
// rules at a fixed time, their marks and status labels; the two tabs' filter state; what the
// customer cards and page, the quote cards and both empty lists show.
#include "core/crm/presentation/crm_content.h"
#include "core/di/container.h"
#include "core/format/formatting.h"
#include "core/json/json.h"
#include "core/time/clock.h"
#include "features/customers/application/customers_controller.h"
#include "features/customers/domain/customer.h"
#include "core/json/type_failure.h"
#include "features/deals/domain/deal.h"
#include "features/quotes/application/quotes_controller.h"
#include "features/quotes/domain/quote.h"
#include "features/customers/presentation/customer_content.h"
#include "features/quotes/presentation/quote_content.h"
#include "features/quotes/presentation/quote_marks.h"
#include "features/quotes/presentation/quote_status_label.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QTest>

namespace customers_quotes_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

// The result is in the machine's local zone, so it equals a time parsed from server text such as
// '2026-02-03 10:00:00' only while the reader also takes such text as local time. With hour and
// minute left out it gives midnight, which is how a date without a time is expected to read.
QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
}

// The overloads print an absent value as "none", so a table row can tell it apart from a value
// that is present but empty, which prints as nothing.
QString opt(const std::optional<QString>& value) { return value ? *value : QStringLiteral("none"); }
// A whole number keeps a decimal part here: 185000000 prints as 185000000.0 and 0 as 0.0. Expected
// texts in the tables have to be written that way.
QString opt(const std::optional<double>& value) { return value ? json::realText(*value) : QStringLiteral("none"); }
// Seconds and fractions are cut from the text, so '2026-02-03 14:05:09.123456' prints as
// 2026-02-03 14:05 and a difference below a minute would go unnoticed.
QString opt(const std::optional<QDateTime>& value)
{
    return value ? value->toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("none");
}

// Every field of a record on one line, so that a table row shows the whole reading.
QString describe(const Customer& c)
{
    // The expected texts in the table depend on this order of fields. A field added in the middle
    // shifts each later column of every row.
    return QStringList{c.name, c.organizationName, opt(c.industry), opt(c.territory), opt(c.website),
                       opt(c.numberOfEmployees), opt(c.annualRevenue), opt(c.currency), opt(c.modified)}
        .join(QLatin1Char('|'));
}

QString describe(const Quote& q)
{
    // The status is printed through its wire text, so a missing or unreadable one shows up as
    // "Draft" instead of "none".
    return QStringList{q.name, q.status.wire(), opt(q.customerName), opt(q.partyName), opt(q.validTill),
                       opt(q.grandTotal), opt(q.currency)}
        .join(QLatin1Char('|'));
}

// Sets just the status and the date the validity rules depend on; the names, total and currency
// stay at their defaults.
Quote quote(QuoteStatus status, std::optional<QDateTime> validTill)
{
    // The fixed name makes quotes built here equal to one another, because quotes compare by name;
    // tests that use this helper have to check the computed results, not the quotes.
    Quote q;
    q.name = QStringLiteral("SAL-QTN-2026-00001");
    q.status = status;
    q.validTill = validTill;
    return q;
}

// Ten o'clock on the first of a month.
const QDateTime kNow = local(2026, 3, 1, 10, 0);

// The meta items of a card row, as "text · text".
QString metaText(const QVariantMap& row)
{
    // A row without "meta" gives an empty list and so an empty text, which is what the tables
    // expect for a card with nothing to show. The separator stands between items only, so the
    // joined text also pins their order.
    QStringList out;
    for (const QVariant& item : row.value(QStringLiteral("meta")).toList())
        out << item.toMap().value(QStringLiteral("text")).toString();
    return out.join(QStringLiteral(" · "));
}

}  // namespace

// QTest runs the private slots one by one, and a slot with a partner named with _data runs once
// per row of that partner's table. State is built inside each slot, a new container included, so
// no row depends on an earlier one.
class CustomersQuotesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- customers -------------------------------------------------------------------------------

    void customerAnswers_data()
    {
        // Column names and types must match the QFETCH and QTEST calls of the slot that reads the
        // table; a mismatch is found only when the test runs, not when it compiles.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("read");
        // The blanks around organization_name are trimmed, and the whole number given as revenue
        // is read as a double.
        QTest::newRow("every fact")
            << "{'name':'ТОО «Алатау»','organization_name':' ТОО «Алатау» ','industry':'Мебель','territory':'Алматы',"
               "'website':'alatau.kz','no_of_employees':'11-50','annual_revenue':185000000,'currency':'KZT',"
               "'modified':'2026-02-03 14:05:09.123456'}"
            << "ТОО «Алатау»|ТОО «Алатау»|Мебель|Алматы|alatau.kz|11-50|185000000.0|KZT|2026-02-03 14:05";
        // Without an organisation name the document name stands in, so the second field repeats
        // the first and is not "none".
        QTest::newRow("nothing but the name") << "{'name':'ИП Абенов'}"
                                              << "ИП Абенов|ИП Абенов|none|none|none|none|none|none|none";
        QTest::newRow("blank organisation name gives the document name")
            << "{'name':'ORG-7','organization_name':'   '}" << "ORG-7|ORG-7|none|none|none|none|none|none|none";
        QTest::newRow("numeric document name") << "{'name':42,'organization_name':null}"
                                               << "42|42|none|none|none|none|none|none|none";
        // The two fields treat types differently: revenue accepts a number written as text, while
        // the employee count is a text field and drops the number 35.
        QTest::newRow("revenue as a numeric text, a numeric employee count")
            << "{'name':'A','annual_revenue':'42500000.55','no_of_employees':35}"
            << "A|A|none|none|none|none|42500000.55|none|none";
        // The record keeps 0 apart from an absent revenue. Hiding a zero is left to the page
        // content, which has its own row for it.
        QTest::newRow("revenue 0 is a value") << "{'name':'A','annual_revenue':0,'currency':'USD'}"
                                              << "A|A|none|none|none|none|0.0|USD|none";
        QTest::newRow("revenue as a word") << "{'name':'A','annual_revenue':'около 20 млн'}"
                                           << "A|A|none|none|none|none|none|none|none";
        // A flag must not turn into 1.0, which a loose conversion to a number would give.
        QTest::newRow("revenue as a flag") << "{'name':'A','annual_revenue':true}"
                                           << "A|A|none|none|none|none|none|none|none";
        // Text fields accept text alone: a number, a list and a flag each read as absent, as does
        // a text of blanks. An unreadable date is dropped too and does not fail the whole record.
        QTest::newRow("texts of other types and blanks")
            << "{'name':'A','industry':5,'territory':['Алматы'],'website':'  ','currency':false,'modified':'yesterday'}"
            << "A|A|none|none|none|none|none|none|none";
        QTest::newRow("date without time") << "{'name':'A','modified':'2026-02-03'}"
                                           << "A|A|none|none|none|none|none|none|2026-02-03 00:00";
    }
    void customerAnswers()
    {
        QFETCH(QString, row);
        QFETCH(QString, read);
        // Both sides are single texts, so a failure prints the entire reading and shows which
        // field moved.
        QCOMPARE(describe(Customer::fromJson(j(row))), read);
    }

    void customersAreTheSameByName()
    {
        // The two customers differ in industry but share a name. Equality and hash must follow the
        // same rule, since a hashed container would otherwise hold both as different keys.
        const Customer a = Customer::fromJson(j("{'name':'A','industry':'x'}"));
        const Customer b = Customer::fromJson(j("{'name':'A','industry':'y'}"));
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        // The industry matches this time and the name does not, which shows that the name decides.
        QVERIFY(!(a == Customer::fromJson(j("{'name':'B','industry':'x'}"))));
    }

    void aCustomersDealRowsReadAsDeals()
    {
        // One row covers several fallbacks at once: a missing organization becomes a dash, a blank
        // status becomes an empty text, and the blanks around the phone number are trimmed.
        const Deal deal = DealDto::fromJson(
            j("{'name':'CRM-DEAL-1','status':'  ','next_step':7,'mobile_no':' +7 701 ','modified':'2026-02-03 10:00:00'}"));
        QCOMPARE(deal.name, QStringLiteral("CRM-DEAL-1"));
        QCOMPARE(deal.organization, QStringLiteral("—"));
        QCOMPARE(deal.status, QString());
        QCOMPARE(deal.nextStep, QStringLiteral("7"));  // any value's text, unlike the customer's fields
        QCOMPARE(deal.mobileNo, QStringLiteral("+7 701"));
        QCOMPARE(deal.modified, local(2026, 2, 3, 10));
        // A numeric name is accepted as its text, so the failure checked below is for a name that
        // is absent or null, not for one of another type.
        QCOMPARE(DealDto::fromJson(j("{'name':15}")).name, QStringLiteral("15"));

        // An absent key and an explicit null must fail alike. A deal is stricter here than a
        // quote, which reads a null name as an empty text.
        for (const char* row : {"{'status':'Won'}", "{'name':null}"}) {
            try {
                DealDto::fromJson(j(QString::fromUtf8(row)));
                // Reached only if reading did not throw. QFAIL records the failure and leaves the
                // slot, so the second row is not tried after the first has failed.
                QFAIL("a deal without a name was read");
            } catch (const TypeFailure& e) {
                QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("CRM Deal payload has no \"name\"."));
            }
        }
    }

    void customerSearchKeepsBlanksAndDropsTheEmptyText()
    {
        di::Container container;
        // The notifier is fetched once and used for every write, while each check reads through
        // the container again, so the test sees what a reader of the provider would see.
        auto search = container.notifier(customerSearchProvider);
        QCOMPARE(container.read(customerSearchProvider), std::nullopt);
        search->set(QStringLiteral(" Алатау "));
        QCOMPARE(container.read(customerSearchProvider), QStringLiteral(" Алатау "));
        // A search of blanks is still a search and is stored untrimmed; only a text of length zero
        // counts as none.
        search->set(QStringLiteral("   "));
        QCOMPARE(container.read(customerSearchProvider), QStringLiteral("   "));
        // An empty text is stored as no value, so readers need not handle a search that is present
        // but empty.
        search->set(QString());
        QCOMPARE(container.read(customerSearchProvider), std::nullopt);
        // A value is set first so that the next call has something to remove; the state was
        // already empty, and the last check would pass even if setting nullopt did nothing.
        search->set(QStringLiteral("x"));
        search->set(std::nullopt);
        QCOMPARE(container.read(customerSearchProvider), std::nullopt);
    }

    void customerRowsAndTheirMeta_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("meta");
        // Industry goes to the subtitle and stays out of the meta items, where territory comes
        // before employees. The title is the organisation name, although the document name differs
        // from it.
        QTest::newRow("every fact: territory, then employees")
            << "{'name':'ТОО «Алатау»','organization_name':'Алатау Интерьер','industry':'Мебель','territory':'Алматы','no_of_employees':'11-50'}"
            << "Алатау Интерьер" << "Мебель" << "Алматы · 11-50";
        QTest::newRow("employees alone") << "{'name':'A','no_of_employees':'1-10'}" << "A" << "" << "1-10";
        // The count 25 is a JSON number, so the customer is read without it and the row has no
        // meta item to build.
        QTest::newRow("a numeric head count shows nothing") << "{'name':'A','no_of_employees':25}" << "A" << "" << "";
    }
    void customerRowsAndTheirMeta()
    {
        QFETCH(QString, json);
        const QVariantMap row = customerRow(Customer::fromJson(j(json)));
        // QTEST compares with the column of that name in the current row, so expected values need
        // no QFETCH of their own.
        QTEST(row.value(QStringLiteral("title")).toString(), "title");
        QTEST(row.value(QStringLiteral("subtitle")).toString(), "subtitle");
        QTEST(metaText(row), "meta");
        const QString name = Customer::fromJson(j(json)).name;
        // The path uses the document name, not the title. In the first row the title is "Алатау
        // Интерьер" while the path ends in "ТОО «Алатау»", added as it stands, without percent
        // encoding.
        QCOMPARE(row.value(QStringLiteral("path")).toString(), QStringLiteral("/sales/customer/") + name);
        // The id is the same path with "title:" in front, so two customers with the same
        // organisation name still get different ids.
        QCOMPARE(row.value(QStringLiteral("heroId")).toString(), QStringLiteral("title:/sales/customer/") + name);
    }

    void customerPageContent_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("hasCompany");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("updated");
        QTest::newRow("every fact, revenue in dollars")
            << "en"
            << "{'name':'A','industry':'Мебель','territory':'Алматы','website':'example.kz','no_of_employees':'11-50','annual_revenue':1250000,'currency':'USD','modified':'2026-02-03 14:05:00'}"
            << true << "$1,250,000.00" << "Feb 3, 2026 14:05";   // as the lead and deal pages write it
        QTest::newRow("no fact at all") << "en" << "{'name':'ИП Абенов'}" << false << "none" << "none";
        // A currency code alone does not make the company section appear: with the revenue of 0
        // hidden, nothing is left to show and hasCompany is false.
        QTest::newRow("revenue 0 is not shown") << "en" << "{'name':'A','annual_revenue':0,'currency':'USD'}" << false
                                                << "none" << "none";
        // The amount arrives as text and without a currency, so this row covers the reading of
        // numeric text and the fallback to tenge together.
        QTest::newRow("revenue without a code is in tenge") << "en" << "{'name':'A','annual_revenue':'980000'}" << true
                                                            << "₸980,000.00" << "none";
        // In Russian the sign follows the amount, the decimal mark is a comma and thousands are
        // split by a space. 980000.5 is filled up to two decimals, giving 980 000,50 ₸.
        QTest::newRow("revenue in tenge, Russian") << "ru" << "{'name':'A','annual_revenue':980000.5,'currency':'KZT'}"
                                                   << true << "980 000,50 ₸" << "none";
        // The time of the last change is enough for hasCompany. The expected text comes from
        // crm::updatedText itself, so this row checks that the page passes the right time and
        // language, not the Kazakh wording.
        QTest::newRow("updated alone, Kazakh") << "kk" << "{'name':'A','modified':'2026-02-03 09:30:00'}" << true
                                               << "none"
                                               << crm::updatedText(local(2026, 2, 3, 9, 30), QStringLiteral("kk"));
    }
    void customerPageContent()
    {
        QFETCH(QString, language);
        QFETCH(QString, json);
        const Customer customer = Customer::fromJson(j(json));
        const CustomerDetailContent page = CustomerDetailContent::of(customer, *lookupAppLocalizations(language));
        QTEST(page.hasCompany, "hasCompany");
        // Locale data may group digits with a narrow or an ordinary no-break space. Both are
        // turned into plain spaces, so the table can be typed with normal ones and does not depend
        // on which is used.
        QTEST(opt(page.annualRevenue).replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0xA0), QLatin1Char(' ')),
              "revenue");
        QTEST(opt(page.updated), "updated");
        QCOMPARE(page.title, customer.organizationName);
        // Both sides are optional, so a customer without a website must give a page without one,
        // not an empty text.
        QCOMPARE(page.website, customer.website);
    }

    void customersEmptyList_data()
    {
        QTest::addColumn<QString>("language");
        // QTest checks the type of each streamed value against its column. The rows therefore
        // spell out std::optional<QString>; a bare QString would not be converted and would stop
        // the test.
        QTest::addColumn<std::optional<QString>>("search");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("canClearFilter");
        QTest::newRow("no search") << "en" << std::optional<QString>()
                                   << "Organizations appear here once a deal is created for them." << false;
        // The search text is put into the message as typed, with the quotation marks of the
        // language: straight ones in English, « » in Russian and Kazakh.
        QTest::newRow("a search") << "en" << std::optional<QString>(QStringLiteral("acme")) << "No matches for \"acme\""
                                  << true;
        QTest::newRow("a search, Russian") << "ru" << std::optional<QString>(QStringLiteral("Алатау"))
                                           << "Ничего не найдено по запросу «Алатау»" << true;
        QTest::newRow("a search, Kazakh") << "kk" << std::optional<QString>(QStringLiteral("Алатау"))
                                          << "«Алатау» бойынша ештеңе табылмады" << true;
    }
    void customersEmptyList()
    {
        QFETCH(QString, language);
        QFETCH(std::optional<QString>, search);
        const auto l10n = lookupAppLocalizations(language);
        const ListEmptyState empty = customersEmptyState(search, *l10n);
        // The title is looked up by key because it does not depend on the search; the messages are
        // literal, since the choice between them is what the rows test.
        QCOMPARE(empty.title, l10n->text(QStringLiteral("customersEmptyTitle")));
        QTEST(empty.message, "message");
        QTEST(empty.canClearFilter, "canClearFilter");
    }

    // --- quotes ----------------------------------------------------------------------------------

    void quoteStatuses_data()
    {
        // The status travels through the table as an int and is cast back or compared as one in
        // the slot, here and in the later quote tables.
        QTest::addColumn<QString>("wire");
        QTest::addColumn<int>("status");
        QTest::addColumn<StatusIntent>("intent");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ru");
        QTest::addColumn<QString>("kk");
        QTest::newRow("draft") << "Draft" << int(QuoteStatus::draft) << StatusIntent::neutral << false << "Draft"
                               << "Черновик" << "Жоба";
        QTest::newRow("open") << "Open" << int(QuoteStatus::open) << StatusIntent::info << false << "Open" << "Открыт"
                              << "Ашық";
        QTest::newRow("replied") << "Replied" << int(QuoteStatus::replied) << StatusIntent::info << false << "Replied"
                                 << "Есть ответ" << "Жауап бар";
        // The wire text and the English label differ for this status: "Partially Ordered" is what
        // the server exchanges, "Partly ordered" is what the user reads. One cannot stand in for
        // the other.
        QTest::newRow("partly ordered") << "Partially Ordered" << int(QuoteStatus::partiallyOrdered)
                                        << StatusIntent::warning << false << "Partly ordered" << "Частично заказан"
                                        << "Ішінара тапсырыс";
        // From here down the statuses are closed. That matters beyond this table, because a closed
        // quote is reported neither as expired nor as expiring soon, whatever its date.
        QTest::newRow("ordered") << "Ordered" << int(QuoteStatus::ordered) << StatusIntent::success << true << "Ordered"
                                 << "Заказан" << "Тапсырыс берілді";
        QTest::newRow("lost") << "Lost" << int(QuoteStatus::lost) << StatusIntent::danger << true << "Lost"
                              << "Проигран" << "Жоғалтылды";
        // Cancelled and expired share the neutral tone with draft, so the tone alone does not tell
        // a closed quote from an open one.
        QTest::newRow("cancelled") << "Cancelled" << int(QuoteStatus::cancelled) << StatusIntent::neutral << true
                                   << "Cancelled" << "Отменён" << "Болдырылмады";
        QTest::newRow("expired") << "Expired" << int(QuoteStatus::expired) << StatusIntent::neutral << true << "Expired"
                                 << "Истёк" << "Мерзімі өтті";
    }
    void quoteStatuses()
    {
        QFETCH(QString, wire);
        QFETCH(int, status);
        QFETCH(StatusIntent, intent);
        QFETCH(bool, closed);
        QFETCH(QString, en);
        QFETCH(QString, ru);
        QFETCH(QString, kk);
        const QuoteStatus s = QuoteStatus::fromWire(wire);
        QCOMPARE(int(QuoteStatus::Value(s)), status);
        // Together with fromWire above this is a round trip: a status read from the server must be
        // written back in exactly the same text.
        QCOMPARE(s.wire(), wire);
        QCOMPARE(s.intent(), intent);
        QCOMPARE(s.isClosed(), closed);
        QCOMPARE(quoteStatusLabel(s, *lookupAppLocalizations(QStringLiteral("en"))), en);
        QCOMPARE(quoteStatusLabel(s, *lookupAppLocalizations(QStringLiteral("ru"))), ru);
        QCOMPARE(quoteStatusLabel(s, *lookupAppLocalizations(QStringLiteral("kk"))), kk);
    }

    void quoteStatusesInTheFilterOrder()
    {
        QStringList labels;
        // QuoteStatus::all fixes both the contents and the order of the list, so adding, dropping
        // or moving a status there fails this test until the expected labels follow.
        for (QuoteStatus::Value s : QuoteStatus::all)
            labels << quoteStatusLabel(s, *lookupAppLocalizations(QStringLiteral("en")));
        // The extra parentheses keep the commas between the braces from being taken as separators
        // of macro arguments.
        QCOMPARE(labels, (QStringList{"Draft", "Open", "Replied", "Partly ordered", "Ordered", "Lost", "Cancelled",
                                      "Expired"}));
    }

    void unknownStatusTextsAreDrafts_data()
    {
        // Statuses match by exact text: nothing is trimmed and letter case counts. Anything else
        // becomes a draft without an error, so a misspelt status is hard to notice.
        QTest::addColumn<std::optional<QString>>("wire");
        QTest::newRow("letter case") << std::optional<QString>(QStringLiteral("open"));
        QTest::newRow("blank around") << std::optional<QString>(QStringLiteral(" Open"));
        QTest::newRow("one space less") << std::optional<QString>(QStringLiteral("PartiallyOrdered"));
        QTest::newRow("unknown") << std::optional<QString>(QStringLiteral("Submitted"));
        // This text is present but empty, while the next row has no value at all; both take the
        // same fallback.
        QTest::newRow("empty") << std::optional<QString>(QString());
        QTest::newRow("none") << std::optional<QString>();
    }
    void unknownStatusTextsAreDrafts()
    {
        QFETCH(std::optional<QString>, wire);
        QCOMPARE(int(QuoteStatus::Value(QuoteStatus::fromWire(wire))), int(QuoteStatus::draft));
    }

    void quoteAnswers_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("read");
        // The answer also holds keys that the printed record does not show, such as docstatus and
        // total_qty, and they must not disturb the reading. The customer's name loses its outer
        // blanks.
        QTest::newRow("every field")
            << "{'name':'SAL-QTN-2026-00031','status':'Partially Ordered','docstatus':1,'customer_name':' ТОО «Нур» ',"
               "'party_name':'ТОО «Нур»','transaction_date':'2026-02-20','valid_till':'2026-03-05',"
               "'grand_total':2450000.5,'currency':'USD','total_qty':3}"
            << "SAL-QTN-2026-00031|Partially Ordered|ТОО «Нур»|ТОО «Нур»|2026-03-05 00:00|2450000.5|USD";
        QTest::newRow("nothing but the name") << "{'name':'Q-1'}" << "Q-1|Draft|none|none|none|none|none";
        QTest::newRow("numeric name, status in another case") << "{'name':31,'status':'OPEN'}"
                                                              << "31|Draft|none|none|none|none|none";
        QTest::newRow("status of another type") << "{'name':'Q-1','status':1}" << "Q-1|Draft|none|none|none|none|none";
        // A quote without a name is still read, with an empty name, and keeps its status. Callers
        // cannot rely on an exception here as they can for a deal.
        QTest::newRow("no name at all") << "{'name':null,'status':'Lost'}" << "|Lost|none|none|none|none|none";
        // Blanks around the number are allowed, so ' 1250000.25 ' gives 1250000.25; the next row
        // shows that blanks inside it are not.
        QTest::newRow("total as a numeric text") << "{'name':'Q-1','grand_total':' 1250000.25 '}"
                                                 << "Q-1|Draft|none|none|none|1250000.25|none";
        QTest::newRow("total with a blank between its digits") << "{'name':'Q-1','grand_total':'1 250 000'}"
                                                               << "Q-1|Draft|none|none|none|none|none";
        QTest::newRow("total as a flag or a list") << "{'name':'Q-1','grand_total':true,'currency':['KZT']}"
                                                   << "Q-1|Draft|none|none|none|none|none";
        // A time in valid_till is kept, not cut to the day, so such a quote runs out at 18:30 and
        // not at midnight.
        QTest::newRow("valid till with a time") << "{'name':'Q-1','valid_till':'2026-03-05 18:30:00.000000'}"
                                                << "Q-1|Draft|none|none|2026-03-05 18:30|none|none";
        QTest::newRow("valid till unreadable") << "{'name':'Q-1','valid_till':'next week','customer_name':'  '}"
                                               << "Q-1|Draft|none|none|none|none|none";
        // 20260305 looks like a date but is a JSON number, and only text is read as a date. The
        // numeric party name is dropped as well, unlike a numeric document name.
        QTest::newRow("valid till as a number") << "{'name':'Q-1','valid_till':20260305,'party_name':5}"
                                                << "Q-1|Draft|none|none|none|none|none";
    }
    void quoteAnswers()
    {
        QFETCH(QString, row);
        QFETCH(QString, read);
        QCOMPARE(describe(Quote::fromJson(j(row))), read);
    }

    void quoteTitles()
    {
        // The names are removed one at a time to walk down the fallback: customer name, then party
        // name, then document name.
        Quote q = Quote::fromJson(j("{'name':'Q-9','customer_name':'Мария Ким','party_name':'Ким Мария'}"));
        QCOMPARE(q.title(), QStringLiteral("Мария Ким"));
        q.customerName.reset();
        QCOMPARE(q.title(), QStringLiteral("Ким Мария"));
        q.partyName.reset();
        QCOMPARE(q.title(), QStringLiteral("Q-9"));
        // By now the left quote is a draft and the right one is lost, yet they are equal because
        // the names match. A comparison of quotes therefore does not reveal a changed status.
        QCOMPARE(q, Quote::fromJson(j("{'name':'Q-9','status':'Lost'}")));
    }

    // Now is 10:00 on the first of a month; a plain date is midnight at the start of its day.
    void validityRules_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<std::optional<QDateTime>>("validTill");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<bool>("soon");
        // Gives a moment in March 2026 already wrapped in an optional, as the column's type
        // requires; on(9) is 9 March at 00:00.
        const auto on = [](int day, int h = 0, int m = 0) { return std::optional<QDateTime>(local(2026, 3, day, h, m)); };
        // Midnight on 1 March is ten hours before the fixed now, so a quote dated today already
        // counts as expired.
        QTest::newRow("that same day") << int(QuoteStatus::open) << on(1) << true << false;
        QTest::newRow("the day before") << int(QuoteStatus::replied) << std::optional(local(2026, 2, 28)) << true << false;
        // The boundary belongs to neither rule: a quote is expired only after its moment has
        // passed and expires soon only while that moment is still ahead.
        QTest::newRow("exactly now") << int(QuoteStatus::open) << on(1, 10) << false << false;
        QTest::newRow("a minute ahead") << int(QuoteStatus::open) << on(1, 10, 1) << false << true;
        QTest::newRow("the next day") << int(QuoteStatus::open) << on(2) << false << true;
        // From 1 March 10:00 to 9 March 00:00 is 7 days and 14 hours, which still counts as soon.
        // The limit lies at 8 full days, not at 7.
        QTest::newRow("the ninth, 7 days 14 hours ahead") << int(QuoteStatus::draft) << on(9) << false << true;
        QTest::newRow("7 days 23:59 ahead") << int(QuoteStatus::partiallyOrdered) << on(9, 9, 59) << false << true;
        // Exactly 8 days is the first moment that is no longer soon; one minute less, in the row
        // above, still is.
        QTest::newRow("8 days ahead") << int(QuoteStatus::open) << on(9, 10) << false << false;
        QTest::newRow("the tenth, 8 days 14 hours ahead") << int(QuoteStatus::open) << on(10) << false << false;
        QTest::newRow("no date") << int(QuoteStatus::open) << std::optional<QDateTime>() << false << false;
        // The rows from here on have closed statuses. The same dates would make an open quote
        // expired or expiring, but a closed one gives false for both.
        QTest::newRow("ordered, date past") << int(QuoteStatus::ordered) << std::optional(local(2026, 2, 20)) << false
                                            << false;
        QTest::newRow("ordered, date near") << int(QuoteStatus::ordered) << on(3) << false << false;
        QTest::newRow("lost, date past") << int(QuoteStatus::lost) << on(1) << false << false;
        QTest::newRow("cancelled, date near") << int(QuoteStatus::cancelled) << on(2) << false << false;
        QTest::newRow("expired status, date past") << int(QuoteStatus::expired) << on(1) << false << false;
    }
    void validityRules()
    {
        QFETCH(int, status);
        QFETCH(std::optional<QDateTime>, validTill);
        QFETCH(bool, expired);
        QFETCH(bool, soon);
        const Quote q = quote(QuoteStatus::Value(status), validTill);
        QCOMPARE(q.isExpiredAt(kNow), expired);
        QCOMPARE(q.expiresSoon(kNow), soon);
    }

    void marksTakeTheTimeFromTheClock_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<std::optional<QDateTime>>("validTill");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<StatusIntent>("intent");
        QTest::addColumn<QString>("validity");
        // The chip changes from the status to "Expired", yet the validity line keeps the plain
        // "Valid till" wording, because the date is behind and no longer expiring soon.
        QTest::newRow("open, past its day") << int(QuoteStatus::open) << std::optional(local(2026, 3, 1)) << "Expired"
                                            << StatusIntent::neutral << "Valid till: Mar 1, 2026";
        // Midnight on 4 March is 2 days and 14 hours ahead, so the line warns while the chip keeps
        // the status label and its tone.
        QTest::newRow("open, three days ahead") << int(QuoteStatus::open) << std::optional(local(2026, 3, 4)) << "Open"
                                                << StatusIntent::info << "Expires soon: Mar 4, 2026";
        // Midnight on 10 March is 8 days and 14 hours ahead, beyond the limit, so the plain
        // wording is used.
        QTest::newRow("replied, nine days ahead") << int(QuoteStatus::replied) << std::optional(local(2026, 3, 10))
                                                  << "Replied" << StatusIntent::info << "Valid till: Mar 10, 2026";
        QTest::newRow("lost, past") << int(QuoteStatus::lost) << std::optional(local(2026, 2, 1)) << "Lost"
                                    << StatusIntent::danger << "Valid till: Feb 1, 2026";
        QTest::newRow("partly ordered, no date") << int(QuoteStatus::partiallyOrdered) << std::optional<QDateTime>()
                                                 << "Partly ordered" << StatusIntent::warning << "none";
    }
    void marksTakeTheTimeFromTheClock()
    {
        QFETCH(int, status);
        QFETCH(std::optional<QDateTime>, validTill);
        QFETCH(QString, chip);
        QFETCH(StatusIntent, intent);
        QFETCH(QString, validity);
        di::Container container;
        // The clock has to be replaced before the marks are computed. With the real time, the
        // results would change with the day on which the test runs.
        container.overrideWithValue(clockProvider, Clock([] { return kNow; }));
        const Quote q = quote(QuoteStatus::Value(status), validTill);
        const QuoteMarks marks = QuoteMarks::of(q, container);
        const auto en = lookupAppLocalizations(QStringLiteral("en"));
        // The marks hold a localization key, not a finished label, so they do not depend on a
        // language until they are shown.
        QCOMPARE(en->text(marks.chipKey), chip);
        QCOMPARE(marks.chipIntent, intent);
        QCOMPARE(opt(marks.validityText(q, *en)), validity);
        // Taking the time from the container and passing it directly must give the same marks, so
        // the two ways cannot drift apart.
        QCOMPARE(marks, QuoteMarks::at(q, kNow));
    }

    void marksInEveryLanguage()
    {
        const Quote soon = quote(QuoteStatus::open, local(2026, 3, 4));
        const Quote past = quote(QuoteStatus::open, local(2026, 2, 27));
        for (const char* language : {"en", "ru", "kk"}) {
            const auto l10n = lookupAppLocalizations(QString::fromLatin1(language));
            // The expected date is formatted for each language in turn, so the month names need
            // not be spelled out here.
            const QString date = formatting::date(local(2026, 3, 4), QStringLiteral("yMMMd"), l10n->localeName());
            // The optional is dereferenced without a check; that holds because this quote has a
            // date, and only a quote without one has no validity text.
            QCOMPARE(*QuoteMarks::at(soon, kNow).validityText(soon, *l10n),
                     l10n->text(QStringLiteral("quoteExpiresSoon")) + QStringLiteral(": ") + date);
            QCOMPARE(l10n->text(QuoteMarks::at(past, kNow).chipKey), l10n->text(QStringLiteral("quoteExpired")));
        }
        const auto ru = lookupAppLocalizations(QStringLiteral("ru"));
        // The loop compares with the same translation tables the code reads, so it would accept a
        // wrong entry. These two literal texts pin the wording in Russian.
        QVERIFY(QuoteMarks::at(soon, kNow).validityText(soon, *ru)->startsWith(QStringLiteral("Истекает: ")));
        QVERIFY(QuoteMarks::at(past, kNow).validityText(past, *ru)->startsWith(QStringLiteral("Действителен до: ")));
    }

    void quoteFilterKeepsTheOtherHalf()
    {
        di::Container container;
        auto filter = container.notifier(quoteFilterProvider);
        QCOMPARE(container.read(quoteFilterProvider), QuoteFilter{});
        filter->setStatus(QuoteStatus::partiallyOrdered);
        filter->setSearch(QStringLiteral("  "));
        // Each setter must change its own half only: the status set first has to survive the
        // change of search. The blank search is kept as typed.
        QuoteFilter both{QuoteStatus::partiallyOrdered, QStringLiteral("  ")};
        QCOMPARE(container.read(quoteFilterProvider), both);
        filter->setStatus(std::nullopt);  // "All"
        QCOMPARE(container.read(quoteFilterProvider), (QuoteFilter{std::nullopt, QStringLiteral("  ")}));
        filter->setStatus(QuoteStatus::draft);
        filter->setSearch(std::nullopt);
        QCOMPARE(container.read(quoteFilterProvider), (QuoteFilter{QuoteStatus::draft, std::nullopt}));
        // Draft is a status like any other, not the absence of one.
        QVERIFY(!(container.read(quoteFilterProvider) == QuoteFilter{}));
        // Different values may share a hash in general, but this pair must not: a hash that
        // treated draft like an absent status would fail here.
        QVERIFY(qHash(QuoteFilter{QuoteStatus::draft, std::nullopt}) != qHash(QuoteFilter{}));
        QCOMPARE(qHash(both), qHash(QuoteFilter{QuoteStatus::partiallyOrdered, QStringLiteral("  ")}));
        // The status is still draft at this point, so clear has something to remove and the last
        // check is not met beforehand.
        filter->clear();
        QCOMPARE(container.read(quoteFilterProvider), QuoteFilter{});
    }

    void quoteCards_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("intent");
        QTest::addColumn<QString>("meta");
        // The meta items come as the amount first and the validity second. The title takes the
        // customer name although a party name is present.
        QTest::newRow("open, three days ahead, in dollars")
            << "{'name':'Q-1','status':'Open','customer_name':'Алатау','party_name':'CUST-1','valid_till':'2026-03-04','grand_total':1250,'currency':'USD'}"
            << "Алатау" << "Q-1" << "Open" << "info" << "$1,250.00 · Expires soon: Mar 4, 2026";
        // Several fallbacks meet in one card: the party name as title, tenge for the missing
        // currency and a total read from text.
        QTest::newRow("open, its day has begun: expired in the neutral tone")
            << "{'name':'Q-2','status':'Open','party_name':'CUST-2','valid_till':'2026-03-01','grand_total':'980000'}"
            << "CUST-2" << "Q-2" << "Expired" << "neutral" << "₸980,000.00 · Valid till: Mar 1, 2026";
        // Without a total the validity line stands alone, with no separator before it. The past
        // date does not touch the chip, since an ordered quote is closed.
        QTest::newRow("ordered, date past: its status, valid till")
            << "{'name':'Q-3','status':'Ordered','customer_name':'Б','valid_till':'2026-02-01'}" << "Б" << "Q-3"
            << "Ordered" << "success" << "Valid till: Feb 1, 2026";
        QTest::newRow("nobody named: the document name twice") << "{'name':'Q-4','status':'Draft'}" << "Q-4" << "Q-4"
                                                              << "Draft" << "neutral" << "";
        // The currency is known but the total cannot be read, so the amount is left out and not
        // shown as zero.
        QTest::newRow("a total with a blank between its digits shows none")
            << "{'name':'Q-5','status':'Lost','customer_name':'В','grand_total':'1 250 000','currency':'KZT'}" << "В"
            << "Q-5" << "Lost" << "danger" << "";
        // Every unreadable value counts as absent, one field at a time, so a damaged answer still
        // gives a card with its name and the draft chip.
        QTest::newRow("odd values never fail the row")
            << "{'name':'Q-6','status':5,'customer_name':[],'grand_total':true,'valid_till':{},'currency':1}" << "Q-6"
            << "Q-6" << "Draft" << "neutral" << "";
    }
    void quoteCards()
    {
        QFETCH(QString, json);
        const QVariantMap row = quoteRow(Quote::fromJson(j(json)), kNow, *lookupAppLocalizations(QStringLiteral("en")));
        QTEST(row.value(QStringLiteral("title")).toString(), "title");
        QTEST(row.value(QStringLiteral("subtitle")).toString(), "subtitle");
        QTEST(row.value(QStringLiteral("chipLabel")).toString(), "chip");
        // The row carries the tone as text such as "info", not as the enum value used in the
        // marks.
        QTEST(row.value(QStringLiteral("chipIntent")).toString(), "intent");
        QTEST(metaText(row), "meta");
    }

    void quotesEmptyList_data()
    {
        QTest::addColumn<int>("status");  // -1: none
        QTest::addColumn<std::optional<QString>>("search");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("canClearFilter");
        QTest::newRow("nothing set") << -1 << std::optional<QString>()
                                     << "Quotes appear here once one is raised for a deal." << false;
        QTest::newRow("a status alone") << int(QuoteStatus::lost) << std::optional<QString>()
                                        << "Nothing matches this filter." << true;
        QTest::newRow("a search alone") << -1 << std::optional<QString>(QStringLiteral("acme"))
                                        << "No matches for \"acme\"" << true;
        // When both halves are set the search decides the message, and the status is not
        // mentioned; clearing is offered as soon as either half is set.
        QTest::newRow("both: the search's message") << int(QuoteStatus::draft) << std::optional<QString>(QStringLiteral("acme"))
                                                    << "No matches for \"acme\"" << true;
    }
    void quotesEmptyList()
    {
        QFETCH(int, status);
        QFETCH(std::optional<QString>, search);
        QuoteFilter filter;
        // The test is for 0 or more, so a status whose numeric value is 0 still reaches the filter
        // and only -1 leaves it unset.
        if (status >= 0)
            filter.status = QuoteStatus::Value(status);
        filter.search = search;
        const ListEmptyState empty = quotesEmptyState(filter, *lookupAppLocalizations(QStringLiteral("en")));
        // The title is the same in every row; only the message and the offer to clear depend on
        // the filter.
        QCOMPARE(empty.title, QStringLiteral("No quotes"));
        QTEST(empty.message, "message");
        QTEST(empty.canClearFilter, "canClearFilter");
    }
};

// The test class is defined in this source file and not in a header, so the generated meta-object
// code has to be included below it; without that include its Q_OBJECT members would have no
// definition.
TAVRIN_TEST_GUILESS_MAIN(CustomersQuotesTest)

}  // namespace customers_quotes_test

#include "customers_quotes_test.moc"
