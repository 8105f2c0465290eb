// The purchase-order dialog: its rows, which request it would order in each state of its list
// (an initial request counts only when a loaded row carries it), the supplier it sends, and what it
// does with each answer.
#include "core/api/frappe_exception.h"
#include "core/di/container.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "features/warehouse/presentation/create_purchase_order_view_model.h"
#include "features/warehouse/presentation/purchase_order_content.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

// Needed for the test columns and QFETCH to carry this type. The macro specialises a Qt template,
// so it has to stand outside the namespaces and before the first use.
Q_DECLARE_METATYPE(OrderableMaterialRequest)

namespace purchase_order_dialog_test {

namespace {

// The result is shared, so using it as *texts("en") inside a call is fine: the temporary pointer
// lives until the whole expression ends.
std::shared_ptr<const AppLocalizations> texts(const QString& language) { return lookupAppLocalizations(language); }

// A name alone makes a valid request: the dates are then absent and the ordered percentage is 0.
// In the rows below, {} in place of a date also means absent.
OrderableMaterialRequest request(QString name, std::optional<QString> requested = std::nullopt,
                                 std::optional<QString> needed = std::nullopt, double ordered = 0)
{
    return {std::move(name), std::move(requested), std::move(needed), ordered};
}

// Test columns hold plain texts, so the rows write "" for a missing value and this turns it back
// into an absent one.
std::optional<QString> none(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

}  // namespace

class PurchaseOrderDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The title is the needed-by date, or the name when there is none. The subtitle joins the
    // name, the request date and the percentage with " • ", leaving out whatever is missing.
    void rows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<OrderableMaterialRequest>("request");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");

        QTest::newRow("everything; 37.6 reads 38%")
            << "en" << request("MR-1", QStringLiteral("2026-12-10"), QStringLiteral("2026-12-19"), 37.6)
            << "Needed by: Dec 19, 2026" << "MR-1 • Dec 10, 2026 • 38%";
        // Without a needed-by date the name appears twice, as the title and at the start of the
        // subtitle.
        QTest::newRow("no needed-on date: titled by its name; 0% is not shown")
            << "en" << request("MR-2", QStringLiteral("2026-12-10"), {}, 0) << "MR-2" << "MR-2 • Dec 10, 2026";
        QTest::newRow("the name alone") << "en" << request("MR-3") << "MR-3" << "MR-3";
        // Whether to show the percentage is decided before rounding: 0.4 is above zero, so it is
        // shown and rounds to 0%, while a plain 0 is left out.
        QTest::newRow("a percentage without dates") << "en" << request("MR-4", {}, {}, 0.4) << "MR-4" << "MR-4 • 0%";
        // The date format puts a narrow no-break space before "г.". It is written as an escape
        // because in the source it would look like an ordinary space.
        QTest::newRow("Russian") << "ru" << request("MR-5", QStringLiteral("2026-12-10"), QStringLiteral("2026-12-19"), 100)
                                 << QStringLiteral("Потребность к: 19 дек. 2026\u202Fг.")
                                 << QStringLiteral("MR-5 • 10 дек. 2026\u202Fг. • 100%");
        // The dates above are sent as year-month-day. This one is not, so it is passed through
        // unchanged and the row still has a title.
        QTest::newRow("a date the client cannot read, as sent")
            << "ru" << request("MR-7", {}, QStringLiteral("19.12.2026")) << "Потребность к: 19.12.2026" << "MR-7";
        QTest::newRow("Kazakh") << "kk" << request("MR-6", {}, QStringLiteral("19.12.2026"))
                                << "Қажеттілік күні: 19.12.2026" << "MR-6";
    }
    void rows()
    {
        QFETCH(QString, language);
        // This local hides the request() helper for the rest of the slot, so the helper cannot be
        // called here.
        QFETCH(OrderableMaterialRequest, request);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        const MaterialRequestRow row = MaterialRequestRow::of(request, *texts(language));
        QCOMPARE(row.name, request.name);
        QCOMPARE(row.title, title);
        QCOMPARE(row.subtitle, subtitle);
    }

    // What is ordered in each state of the list; nothing but a listed name is ever selected.
    void selection_data()
    {
        QTest::addColumn<QList<OrderableMaterialRequest>>("requests");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("initial");  // "" for none
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("selected");  // "": none, and the submit disabled

        const QList<OrderableMaterialRequest> two{request("MR-1"), request("MR-2")};
        QTest::newRow("loaded, no initial request: the first") << two << false << "" << "content" << "MR-1";
        QTest::newRow("an initial request among the rows") << two << false << "MR-2" << "content" << "MR-2";
        QTest::newRow("an initial request not among them: the first") << two << false << "MR-9" << "content" << "MR-1";
        // To the dialog this is just another name that is not in the list, so it takes the same
        // path as MR-9 and falls back to the first row.
        QTest::newRow("an item code is no request: the first") << two << false << "ZW-BOARD" << "content" << "MR-1";
        QTest::newRow("empty, with an initial request") << QList<OrderableMaterialRequest>{} << false << "MR-1"
                                                        << "empty" << "";
        // The list is empty here too, but the phase must be "error" and not "empty", so that a
        // failed read is not shown as having nothing to order.
        QTest::newRow("failed, with an initial request") << QList<OrderableMaterialRequest>{} << true << "MR-1"
                                                         << "error" << "";
    }
    void selection()
    {
        QFETCH(QList<OrderableMaterialRequest>, requests);
        QFETCH(bool, fails);
        QFETCH(QString, initial);
        QFETCH(QString, phase);
        QFETCH(QString, selected);
        di::Container c;  // a failed read stays failed until "Try again"
        c.overrideWithValue(appLocalizationsProvider, texts(QStringLiteral("en")));
        int reads = 0;
        // Replaces the read with one that answers later, so the loading phase can be observed, and
        // counts how often it is started.
        c.overrideWith(orderableMaterialRequestsProvider,
                       [&reads, requests, fails](di::Ref) {
                           ++reads;
                           // A read started by "Try again" may still be asleep when the row's
                           // container goes: the answer keeps its own copies.
                           return testing::answerLater(
                               requests, fails ? std::make_exception_ptr(ServerFailure(QStringLiteral("Requests are locked"))) : nullptr);
                       });
        {
            // The inner block ends the first dialog before the second is opened below, and while
            // the container it was attached to still exists.
            CreatePurchaseOrderViewModel dialog;
            // Set before attach(), so the wish is already known when the list arrives. An empty
            // text counts as no wish.
            dialog.setInitialRequest(initial);
            dialog.attach(&c);
            // While the list loads there is nothing to order, whatever the caller asked for.
            QCOMPARE(dialog.phase(), QStringLiteral("loading"));
            QCOMPARE(dialog.selected(), QString());
            QVERIFY(!dialog.canSubmit());
            dialog.submit(QString());  // does nothing without a selection
            QVERIFY(!dialog.busy());
            QVERIFY(testing::waitFor([&] { return dialog.phase() != QLatin1String("loading"); }));
            QCOMPARE(dialog.phase(), phase);
            QCOMPARE(dialog.selected(), selected);
            // Submitting is possible exactly when something is selected, which covers the empty
            // and failed rows without listing them.
            QCOMPARE(dialog.canSubmit(), !selected.isEmpty());
            QCOMPARE(dialog.rows()->count(), int(requests.size()));
            // Checks the error text, then that "Try again" starts a second read. The return is
            // needed because the count of one read expected below no longer holds.
            if (fails) {
                QCOMPARE(dialog.requests()->error(), QStringLiteral("Requests are locked"));
                dialog.retry();
                QVERIFY(testing::waitFor([&] { return reads == 2; }));
                return;
            }
            if (!requests.isEmpty()) {
                // The order of the rows does not depend on the initial request: with MR-2
                // selected, MR-1 is still on top.
                QCOMPARE(dialog.rows()->row(0).value(QStringLiteral("name")).toString(), QStringLiteral("MR-1"));
                dialog.select(QString());  // an empty choice is ignored
                QCOMPARE(dialog.selected(), selected);
                // The user's choice replaces whatever was selected at first, whether that came
                // from the initial request or was the first row.
                dialog.select(QStringLiteral("MR-2"));
                QCOMPARE(dialog.selected(), QStringLiteral("MR-2"));
            }
        }
        // Each opening reads the requests afresh; nothing else does.
        QCOMPARE(reads, 1);
        // The first dialog is gone by now. The loop gets time to run before the next opening,
        // which must start a new read instead of showing the earlier answer.
        testing::spin(20);
        CreatePurchaseOrderViewModel again;
        again.attach(&c);
        QVERIFY(testing::waitFor([&] { return reads == 2; }));
    }

    // The wish is honoured only if it equals a listed name exactly. Otherwise the first name is
    // taken, and with an empty list the result is an empty text.
    void requestToOrderTakesOnlyAListedName_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("wanted");  // "<none>" for none
        QTest::addColumn<QString>("ordered");

        QTest::newRow("nothing loaded") << QStringList{} << "MR-1" << "";
        QTest::newRow("none wanted") << QStringList{"MR-1", "MR-2"} << "<none>" << "MR-1";
        QTest::newRow("an empty wish") << QStringList{"MR-1", "MR-2"} << "" << "MR-1";
        QTest::newRow("listed") << QStringList{"MR-1", "MR-2"} << "MR-2" << "MR-2";
        QTest::newRow("letter case matters") << QStringList{"MR-1", "mr-2"} << "MR-2" << "MR-1";
        // The wish is not trimmed: " MR-2" differs from "MR-2", so MR-1 is ordered.
        QTest::newRow("blanks matter") << QStringList{"MR-1", "MR-2"} << " MR-2" << "MR-1";
    }
    void requestToOrderTakesOnlyAListedName()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, wanted);
        QFETCH(QString, ordered);
        QList<OrderableMaterialRequest> loaded;
        for (const QString& name : names)
            loaded.append(request(name));
        const auto wish = wanted == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(wanted);
        QCOMPARE(requestToOrder(loaded, wish), ordered);
    }

    // Blanks around the typed text are removed, including tabs and line ends, while those inside
    // it stay. If nothing remains there is no supplier at all, not an empty one.
    void supplier_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");  // "<none>": no supplier key

        QTest::newRow("empty") << "" << "<none>";
        QTest::newRow("blanks only") << " \t  " << "<none>";
        QTest::newRow("trimmed") << "  ТОО «Мебель-Снаб» \n" << "ТОО «Мебель-Снаб»";
        QTest::newRow("inner blanks kept") << "ИП  Ахметов" << "ИП  Ахметов";
    }
    void supplier()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        // The marker keeps "no supplier" apart from an empty text: if blanks gave an empty
        // supplier, the comparison would fail.
        QCOMPARE(supplierToSend(typed).value_or(QStringLiteral("<none>")), sent);
    }

    // The order name decides the outcome. With one, the notice is built from it and the list is
    // refreshed; without one, the server's message is shown, or a general text if there is none,
    // and nothing is refreshed.
    void outcomes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("order");    // "" for none
        QTest::addColumn<QString>("message");  // "" for none
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("refresh");

        QTest::newRow("created, the server's message unused")
            << "en" << "PUR-ORD-1" << "Purchase order PUR-ORD-1 created." << "Purchase order PUR-ORD-1 created" << true;
        QTest::newRow("created, Russian") << "ru" << "PUR-ORD-1" << "" << "Заказ поставщику PUR-ORD-1 создан" << true;
        QTest::newRow("created, Kazakh") << "kk" << "PUR-ORD-1" << "" << "PUR-ORD-1 жеткізушіге тапсырысы жасалды" << true;
        QTest::newRow("none, its message") << "en" << "" << "MR-1 is already fully ordered."
                                           << "MR-1 is already fully ordered." << false;
        QTest::newRow("none, no message") << "en" << "" << "" << "Cannot Create Purchase Order" << false;
        QTest::newRow("none, no message, Kazakh") << "kk" << "" << "" << "Жеткізушіге тапсырыс жасау мүмкін емес" << false;
    }
    void outcomes()
    {
        QFETCH(QString, language);
        QFETCH(QString, order);
        QFETCH(QString, message);
        QFETCH(QString, notice);
        QFETCH(bool, refresh);
        // The braces fill the result in the order of its fields: the order name first, then the
        // message.
        const PurchaseOrderOutcome outcome = PurchaseOrderOutcome::of({none(order), none(message)}, *texts(language));
        QCOMPARE(outcome, (PurchaseOrderOutcome{notice, refresh}));
    }

    // These rows go through fromJson first, so they show which answers count as a created order
    // before the notice is chosen.
    void answersOfOtherShapes_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("refresh");

        QTest::newRow("an empty object") << "{}" << "Cannot Create Purchase Order" << false;
        // A name of blanks is trimmed to nothing and counts as absent, so the message is shown, as
        // for a refused order.
        QTest::newRow("a blank order name is none") << "{'purchase_order':'  ','message':'Held.'}" << "Held." << false;
        // The number is not turned into a name. With no message either, the general text appears.
        QTest::newRow("a number is no order name") << "{'purchase_order':7}" << "Cannot Create Purchase Order" << false;
        QTest::newRow("a trimmed order name") << "{'purchase_order':' PO-7 '}" << "Purchase order PO-7 created" << true;
    }
    void answersOfOtherShapes()
    {
        QFETCH(QString, payload);
        QFETCH(QString, notice);
        QFETCH(bool, refresh);
        const PurchaseOrderResult result = PurchaseOrderResult::fromJson(testing::j(payload));
        QCOMPARE(PurchaseOrderOutcome::of(result, *texts("en")), (PurchaseOrderOutcome{notice, refresh}));
    }

    // A command waiting for a connection has no order name yet, but it still asks for a refresh,
    // unlike an answer without an order. For Russian only the notice is compared.
    void aQueuedCommandWaits()
    {
        QCOMPARE(PurchaseOrderOutcome::queued(*texts("en")),
                 (PurchaseOrderOutcome{QStringLiteral("No connection. The command is waiting to be sent."), true}));
        QCOMPARE(PurchaseOrderOutcome::queued(*texts("ru")).notice, QStringLiteral("Нет связи. Команда ждёт отправки."));
    }
};

TAVRIN_TEST_GUILESS_MAIN(PurchaseOrderDialogTest)

}  // namespace purchase_order_dialog_test

#include "purchase_order_dialog_test.moc"
