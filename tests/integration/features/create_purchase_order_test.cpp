// The purchase-order dialog against the stand-in server: the requests it lists, the body it sends
// for each choice and supplier, each answer and what the dialog does with it, refusals, a second
// press, a closed dialog, and a command that waits for the connection and is sent later with its key.
#include "core/api/api_providers.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/outbox/outbox_providers.h"
#include "features/outbox/presentation/outbox_command_info.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "features/warehouse/presentation/create_purchase_order_view_model.h"
#include "l10n/app_localizations.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>

namespace create_purchase_order_test {

using testing::j;
using testing::str;
using testing::waitFor;

namespace {

const QString kOrderRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.purchasing.create_purchase_order");
const QString kRequestsRoute =
    QStringLiteral("/api/method/tavrin_manufacturing.api.queries.orderable_material_requests");
// Listed oldest first: requested six, four and two days ago; the last is 40% ordered.
const QString kFirst = QStringLiteral("MAT-MR-2026-00021");
const QString kSecond = QStringLiteral("MAT-MR-2026-00022");
const QString kThird = QStringLiteral("MAT-MR-2026-00023");

}  // namespace

class CreatePurchaseOrderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<MemorySecretStore> secrets;
    std::unique_ptr<di::Container> container;

    std::shared_ptr<MutationOutbox> outbox() { return container->read(mutationOutboxProvider); }

    Json posts()
    {
        Json out = Json::array();
        for (const auto& r : server->requests())
            if (str(r["method"]) == QLatin1String("POST") && str(r["path"]) == kOrderRoute && !r.value("resentAfterDrop", false))
                out.push_back(r);
        return out;
    }
    static Json bodyOf(const Json& request) { return *json::parse(str(request["body"])); }

    // A dialog whose requests have loaded.
    std::unique_ptr<CreatePurchaseOrderViewModel> openDialog(const QString& initial = {})
    {
        auto dialog = std::make_unique<CreatePurchaseOrderViewModel>();
        dialog->setInitialRequest(initial);
        dialog->attach(container.get());
        [&] { QVERIFY(waitFor([&] { return dialog->phase() != QLatin1String("loading"); })); }();
        return dialog;
    }

private Q_SLOTS:
    void initTestCase() { server = std::make_unique<testing::DevServer>(); }
    void cleanupTestCase()
    {
        container.reset();
        server.reset();
    }
    void init()
    {
        container.reset();
        server->reset();
        secrets = std::make_shared<MemorySecretStore>();
        container = std::make_unique<di::Container>(retryPolicy);
        testing::sessionAt(*container, server->url(), secrets);
        container->overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
        testing::signInAs(*container, server->url(), QStringLiteral("manager@tavrin.kz"));
    }

    // The seeded requests still to be ordered, as the dialog lists them, the first one chosen.
    void requestsAsListed()
    {
        auto dialog = openDialog();
        QCOMPARE(dialog->phase(), QStringLiteral("content"));
        QCOMPARE(dialog->rows()->count(), 3);  // the fully ordered request is not offered
        QCOMPARE(dialog->selected(), kFirst);
        QVERIFY(dialog->canSubmit());
        const QVariantMap first = dialog->rows()->row(0);
        QCOMPARE(first.value("name").toString(), kFirst);
        // Dates in the app's format ("Dec 19, 2026"), never as the server writes them.
        const QRegularExpression day(QStringLiteral("[A-Z][a-z]{2} \\d{1,2}, \\d{4}"));
        QVERIFY2(QRegularExpression(QStringLiteral("^Needed by: ") + day.pattern() + QStringLiteral("$"))
                     .match(first.value("title").toString()).hasMatch(),
                 qPrintable(first.value("title").toString()));
        QVERIFY2(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(kFirst) + QStringLiteral(" • ")
                                    + day.pattern() + QStringLiteral("$"))
                     .match(first.value("subtitle").toString()).hasMatch(),
                 qPrintable(first.value("subtitle").toString()));
        QVERIFY(!first.value("subtitle").toString().contains(QLatin1Char('%')));  // nothing ordered yet
        QVERIFY(dialog->rows()->row(1).value("subtitle").toString().endsWith(QStringLiteral(" • 40%")));
        int reads = 0;
        for (const auto& r : server->requests())
            if (str(r["path"]) == kRequestsRoute) {
                ++reads;
                QCOMPARE(str(r["rawQuery"]), QStringLiteral("limit=50&offset=0"));
            }
        QCOMPARE(reads, 1);
    }

    // What goes out: only a listed request's name, then the supplier trimmed, or no supplier at all.
    void bodies_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("pick");      // "" to keep the dialog's own selection
        QTest::addColumn<QString>("supplier");  // as typed
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("sentSupplier");  // "" for no supplier key

        QTest::newRow("the first, no supplier") << "" << "" << "" << kFirst << "";
        QTest::newRow("a supplier trimmed") << "" << "" << "  ТОО «Мебель-Снаб» " << kFirst << "ТОО «Мебель-Снаб»";
        QTest::newRow("a supplier of blanks sends none") << "" << "" << "   " << kFirst << "";
        QTest::newRow("the user's pick") << "" << kSecond << "ИП Ахметов" << kSecond << "ИП Ахметов";
        QTest::newRow("an initial request among the rows") << kThird << "" << "" << kThird << "";
        QTest::newRow("an item code never stands in for a request") << "ZW-BOARD" << "" << "" << kFirst << "";
        QTest::newRow("a pick overrides the initial request") << kThird << kSecond << "" << kSecond << "";
    }
    void bodies()
    {
        QFETCH(QString, initial);
        QFETCH(QString, pick);
        QFETCH(QString, supplier);
        QFETCH(QString, request);
        QFETCH(QString, sentSupplier);
        auto dialog = openDialog(initial);
        if (!pick.isEmpty())
            dialog->select(pick);
        QSignalSpy finished(dialog.get(), &CreatePurchaseOrderViewModel::finished);
        testing::await(dialog->submitNow(supplier));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(posts().size(), size_t(1));
        const Json body = bodyOf(posts()[0]);
        QCOMPARE(str(body["material_request"]), request);
        QStringList keys;
        for (const auto& [key, value] : body.items())
            keys.append(QString::fromStdString(key));
        if (sentSupplier.isEmpty()) {
            QCOMPARE(keys, (QStringList{"material_request", "idempotency_key"}));
        } else {
            QCOMPARE(keys, (QStringList{"material_request", "supplier", "idempotency_key"}));
            QCOMPARE(str(body["supplier"]), sentSupplier);
        }
    }

    void answers_data()
    {
        QTest::addColumn<QString>("body");    // scripted answer; "" for the stand-in's own
        QTest::addColumn<QString>("notice");  // "" when the dialog stays open
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QString>("error");  // the dialog's error box, when it stays open

        QTest::newRow("created") << "" << "Purchase order PUR-ORD-" << true << "";
        QTest::newRow("none, its message") << "{'message':{'status':'already_ordered','message':'Ordered already.'}}"
                                           << "Ordered already." << false << "";
        QTest::newRow("an empty result") << "{'message':{}}" << "Cannot Create Purchase Order" << false << "";
        QTest::newRow("a plain string is no result") << "{'message':'ok'}" << "Cannot Create Purchase Order" << false << "";
        QTest::newRow("a bare {} is no result: the dialog stays with the outbox's reason")
            << "{}" << "" << false << "The server's answer did not confirm this command.";
    }
    void answers()
    {
        QFETCH(QString, body);
        QFETCH(QString, notice);
        QFETCH(bool, refresh);
        QFETCH(QString, error);
        if (!body.isEmpty())
            server->script(QStringLiteral("POST ") + kOrderRoute, Json{{"status", 200}, {"body", j(body)}});
        auto dialog = openDialog();
        QSignalSpy finished(dialog.get(), &CreatePurchaseOrderViewModel::finished);
        QSignalSpy failed(dialog.get(), &CreatePurchaseOrderViewModel::failed);
        dialog->submit(QStringLiteral("ТОО «КазДСП»"));
        QVERIFY(dialog->busy());
        QVERIFY(!dialog->canSubmit());
        QVERIFY(waitFor([&] { return !dialog->busy(); }));
        QCOMPARE(posts().size(), size_t(1));
        QCOMPARE(str(bodyOf(posts()[0])["material_request"]), kFirst);
        QCOMPARE(outbox()->snapshot().pendingCount(), 0);
        if (notice.isEmpty()) {
            QCOMPARE(finished.size(), 0);
            QCOMPARE(failed.size(), 1);
            QVERIFY2(dialog->errorText().startsWith(error), qPrintable(dialog->errorText()));
            QCOMPARE(outbox()->snapshot().rejectedCount(), 1);  // listed for the user to check
            QCOMPARE(dialog->selected(), kFirst);
            QVERIFY(dialog->canSubmit());
            return;
        }
        QCOMPARE(finished.size(), 1);
        QVERIFY2(finished[0][0].toString().startsWith(notice), qPrintable(finished[0][0].toString()));
        QCOMPARE(finished[0][1].toBool(), refresh);
        QCOMPARE(failed.size(), 0);
        QVERIFY(outbox()->snapshot().isEmpty());
    }

    // A refusal leaves the dialog open with its choice and reason, its buttons enabled, and nothing
    // in the outbox; the same choice can be sent again.
    void aRefusalKeepsTheDialog()
    {
        server->answer(QStringLiteral("POST ") + kOrderRoute, 417,
                       testing::frappeRefusal("ValidationError", QStringLiteral("Supplier is on hold")));
        auto dialog = openDialog();
        dialog->select(kSecond);
        QSignalSpy finished(dialog.get(), &CreatePurchaseOrderViewModel::finished);
        testing::await(dialog->submitNow(QStringLiteral("ТОО «Стоп»")));
        QCOMPARE(finished.size(), 0);
        QCOMPARE(dialog->errorText(), QStringLiteral("Supplier is on hold"));
        QCOMPARE(dialog->selected(), kSecond);
        QVERIFY(!dialog->busy());
        QVERIFY(dialog->canSubmit());
        QVERIFY(outbox()->snapshot().isEmpty());
        QCOMPARE(str(bodyOf(posts()[0])["material_request"]), kSecond);

        testing::await(dialog->submitNow(QStringLiteral("ТОО «КазДСП»")));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(dialog->errorText(), QString());
        QCOMPARE(posts().size(), size_t(2));
        QCOMPARE(str(bodyOf(posts()[1])["material_request"]), kSecond);
    }

    void aSecondPressWhileBusySendsNothing()
    {
        server->script(QStringLiteral("POST ") + kOrderRoute, Json{{"delayMs", 400}});
        auto dialog = openDialog();
        QSignalSpy finished(dialog.get(), &CreatePurchaseOrderViewModel::finished);
        dialog->submit(QString());
        dialog->submit(QString());
        testing::await(dialog->submitNow(QString()));
        QVERIFY(waitFor([&] { return finished.size() == 1; }));
        testing::spin(200);
        QCOMPARE(posts().size(), size_t(1));
        QCOMPARE(finished.size(), 1);
    }

    // Closing the dialog while it sends: the command ends on the server all the same, and the list
    // is read again only by the next opening.
    void aClosedDialogLetsTheCommandRunOn()
    {
        server->script(QStringLiteral("POST ") + kOrderRoute, Json{{"delayMs", 300}});
        auto dialog = openDialog();
        dialog->submit(QString());
        QVERIFY(waitFor([&] { return posts().size() == 1; }));
        dialog.reset();
        QVERIFY(waitFor([&] { return outbox()->snapshot().isEmpty(); }));
        testing::spin(400);
        QCOMPARE(posts().size(), size_t(1));
        auto reads = [&] {
            int n = 0;
            for (const auto& r : server->requests())
                n += str(r["path"]) == kRequestsRoute ? 1 : 0;
            return n;
        };
        QCOMPARE(reads(), 1);
        auto again = openDialog();
        QCOMPARE(reads(), 2);
        QCOMPARE(again->selected(), kSecond);  // the ordered request is gone from the list
    }

    // Without a connection: the dialog closes with the waiting notice and asks for the item again;
    // the outbox lists the command with its supplier, and a later flush sends it once, with the same key.
    void withoutAConnectionTheCommandWaits()
    {
        server->script(QStringLiteral("POST ") + kOrderRoute, Json{{"drop", true}});
        auto dialog = openDialog();
        QSignalSpy finished(dialog.get(), &CreatePurchaseOrderViewModel::finished);
        testing::await(dialog->submitNow(QStringLiteral(" ТОО «КазДСП» ")));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toString(), QStringLiteral("No connection. The command is waiting to be sent."));
        QCOMPARE(finished[0][1].toBool(), true);
        const OutboxSnapshot waiting = outbox()->snapshot();
        QCOMPARE(waiting.pendingCount(), 1);
        const PendingMutation command = waiting.pending.first();
        const auto words = describeCommand(command.path, command.params, *lookupAppLocalizations(QStringLiteral("en")));
        QCOMPARE(words.title, QStringLiteral("Purchase order for ") + kFirst);
        QCOMPARE(words.details, QStringList{QStringLiteral("Supplier: ТОО «КазДСП»")});
        const QString key = str(bodyOf(posts()[0])["idempotency_key"]);
        QVERIFY(!key.isEmpty());

        testing::spin(250);  // past the stand-in's window for Qt's own re-send
        testing::await(outbox()->retryPending(container->read(frappeClientProvider)));
        QVERIFY(waitFor([&] { return outbox()->snapshot().isEmpty(); }));
        QCOMPARE(posts().size(), size_t(2));
        const Json sent = bodyOf(posts()[1]);
        QCOMPARE(str(sent["idempotency_key"]), key);
        QCOMPARE(str(sent["material_request"]), kFirst);
        QCOMPARE(str(sent["supplier"]), QStringLiteral("ТОО «КазДСП»"));
    }
};

TAVRIN_TEST_GUILESS_MAIN(CreatePurchaseOrderTest)

}  // namespace create_purchase_order_test

#include "create_purchase_order_test.moc"
