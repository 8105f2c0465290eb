// The receive-delivery dialog against the stand-in server: each answer of the receive command and
// what the dialog does with it, refusals, a second press, a closed dialog, and a command that waits
// for the connection and is sent later with its key.
#include "core/api/api_providers.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/outbox/outbox_providers.h"
#include "features/outbox/presentation/outbox_command_info.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "features/warehouse/presentation/receive_delivery_view_model.h"
#include "l10n/app_localizations.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace receive_delivery_test {

using testing::str;
using testing::waitFor;

namespace {

const QString kReceiveRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.purchasing.receive_purchase_order");
const QString kOrdersRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.receivable_purchase_orders");

using testing::j;

}  // namespace

class ReceiveDeliveryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<MemorySecretStore> secrets;
    std::unique_ptr<di::Container> container;

    std::shared_ptr<MutationOutbox> outbox() { return container->read(mutationOutboxProvider); }

    Json posts()
    {
        Json out = Json::array();
        for (const auto& r : server->requests())
            if (str(r["method"]) == QLatin1String("POST") && str(r["path"]) == kReceiveRoute && !r.value("resentAfterDrop", false))
                out.push_back(r);
        return out;
    }
    static Json bodyOf(const Json& request) { return *json::parse(str(request["body"])); }

    // A dialog whose orders have loaded.
    std::unique_ptr<ReceiveDeliveryViewModel> openDialog()
    {
        auto dialog = std::make_unique<ReceiveDeliveryViewModel>();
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

    // The seeded open orders, as the dialog lists them, the first one chosen.
    void ordersAsListed()
    {
        auto dialog = openDialog();
        QCOMPARE(dialog->phase(), QStringLiteral("content"));
        QCOMPARE(dialog->selected(), QStringLiteral("PUR-ORD-2026-00015"));  // expected first
        QVERIFY(dialog->canSubmit());
        const QVariantMap first = dialog->rows()->row(0);
        QCOMPARE(first.value("title").toString(), QStringLiteral("ТОО «Фурнитура Плюс»"));
        QVERIFY(first.value("subtitle").toString().startsWith(QStringLiteral("PUR-ORD-2026-00015 • Expected: ")));
        QVERIFY(first.value("subtitle").toString().endsWith(QStringLiteral(" • 50%")));
        QVERIFY(first.value("amount").toString().endsWith(QStringLiteral(" ₸")));
        const QVariantMap second = dialog->rows()->row(1);
        QCOMPARE(second.value("title").toString(), QStringLiteral("ТОО «КазДСП»"));
        QVERIFY(!second.value("subtitle").toString().contains(QLatin1Char('%')));  // nothing received yet
        for (const auto& r : server->requests())
            if (str(r["path"]) == kOrdersRoute)
                QCOMPARE(str(r["rawQuery"]), QStringLiteral("limit=50&offset=0"));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("body");    // scripted answer; "" for the stand-in's own
        QTest::addColumn<QString>("notice");  // "" when the dialog stays open
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QString>("error");   // the dialog's error box, when it stays open

        QTest::newRow("booked") << "" << "Purchase receipt MAT-PRE-" << true << "";
        QTest::newRow("nothing outstanding, its message")
            << "{'message':{'status':'nothing_outstanding','message':'Everything is in.'}}" << "Everything is in." << true << "";
        QTest::newRow("nothing outstanding without message") << "{'message':{'status':'nothing_outstanding'}}"
                                                             << "All items on this purchase order are already received"
                                                             << true << "";
        QTest::newRow("another status, its message") << "{'message':{'status':'closed','message':'The order is closed.'}}"
                                                     << "The order is closed." << false << "";
        QTest::newRow("an empty result is unknown") << "{'message':{}}" << "Cannot Receive Delivery" << false << "";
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
            server->script(QStringLiteral("POST ") + kReceiveRoute, Json{{"status", 200}, {"body", j(body.toUtf8().constData())}});
        auto dialog = openDialog();
        QSignalSpy finished(dialog.get(), &ReceiveDeliveryViewModel::finished);
        QSignalSpy failed(dialog.get(), &ReceiveDeliveryViewModel::failed);
        dialog->submit();
        QVERIFY(dialog->busy());
        QVERIFY(!dialog->canSubmit());
        QVERIFY(waitFor([&] { return !dialog->busy(); }));
        QCOMPARE(posts().size(), size_t(1));
        QCOMPARE(str(bodyOf(posts()[0])["purchase_order"]), QStringLiteral("PUR-ORD-2026-00015"));
        QCOMPARE(outbox()->snapshot().pendingCount(), 0);
        if (notice.isEmpty()) {
            QCOMPARE(finished.size(), 0);
            QCOMPARE(failed.size(), 1);
            QVERIFY2(dialog->errorText().startsWith(error), qPrintable(dialog->errorText()));
            QCOMPARE(outbox()->snapshot().rejectedCount(), 1);  // listed for the user to check
            QCOMPARE(dialog->selected(), QStringLiteral("PUR-ORD-2026-00015"));
            QVERIFY(dialog->canSubmit());
            return;
        }
        QCOMPARE(finished.size(), 1);
        QVERIFY2(finished[0][0].toString().startsWith(notice), qPrintable(finished[0][0].toString()));
        QCOMPARE(finished[0][1].toBool(), refresh);
        QCOMPARE(failed.size(), 0);
        QVERIFY(outbox()->snapshot().isEmpty());
    }

    // A refusal leaves the dialog open with its choice, its reason, and nothing in the outbox.
    void aRefusalKeepsTheDialog()
    {
        server->answer(QStringLiteral("POST ") + kReceiveRoute, 417,
                       testing::frappeRefusal("ValidationError", QStringLiteral("Order is on hold")));
        auto dialog = openDialog();
        dialog->select(QStringLiteral("PUR-ORD-2026-00014"));
        QSignalSpy finished(dialog.get(), &ReceiveDeliveryViewModel::finished);
        testing::await(dialog->submitNow(dialog->selected()));
        QCOMPARE(finished.size(), 0);
        QCOMPARE(dialog->errorText(), QStringLiteral("Order is on hold"));
        QCOMPARE(dialog->selected(), QStringLiteral("PUR-ORD-2026-00014"));
        QVERIFY(dialog->canSubmit());
        QVERIFY(outbox()->snapshot().isEmpty());
        QCOMPARE(str(bodyOf(posts()[0])["purchase_order"]), QStringLiteral("PUR-ORD-2026-00014"));
    }

    void aSecondPressWhileBusySendsNothing()
    {
        server->script(QStringLiteral("POST ") + kReceiveRoute, Json{{"delayMs", 400}});
        auto dialog = openDialog();
        QSignalSpy finished(dialog.get(), &ReceiveDeliveryViewModel::finished);
        dialog->submit();
        dialog->submit();
        testing::await(dialog->submitNow(dialog->selected()));
        QVERIFY(waitFor([&] { return finished.size() == 1; }));
        testing::spin(200);
        QCOMPARE(posts().size(), size_t(1));
        QCOMPARE(finished.size(), 1);
    }

    // Closing the dialog while it sends: the command ends on the server all the same.
    void aClosedDialogLetsTheCommandRunOn()
    {
        server->script(QStringLiteral("POST ") + kReceiveRoute, Json{{"delayMs", 300}});
        auto dialog = openDialog();
        dialog->submit();
        QVERIFY(waitFor([&] { return posts().size() == 1; }));
        dialog.reset();
        QVERIFY(waitFor([&] { return outbox()->snapshot().isEmpty(); }));
        testing::spin(400);
        QCOMPARE(posts().size(), size_t(1));
    }

    // Without a connection: the dialog closes with the waiting notice and asks for the item again;
    // the outbox lists the command, and a later flush sends it once, with the same key.
    void withoutAConnectionTheCommandWaits()
    {
        server->script(QStringLiteral("POST ") + kReceiveRoute, Json{{"drop", true}});
        auto dialog = openDialog();
        QSignalSpy finished(dialog.get(), &ReceiveDeliveryViewModel::finished);
        testing::await(dialog->submitNow(QStringLiteral("PUR-ORD-2026-00015")));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toString(), QStringLiteral("No connection. The command is waiting to be sent."));
        QCOMPARE(finished[0][1].toBool(), true);
        const OutboxSnapshot waiting = outbox()->snapshot();
        QCOMPARE(waiting.pendingCount(), 1);
        const PendingMutation command = waiting.pending.first();
        QCOMPARE(describeCommand(command.path, command.params, *lookupAppLocalizations(QStringLiteral("en"))).title,
                 QStringLiteral("Receive for PUR-ORD-2026-00015"));
        const QString key = str(bodyOf(posts()[0])["idempotency_key"]);
        QVERIFY(!key.isEmpty());

        testing::spin(250);  // past the stand-in's window for Qt's own re-send
        testing::await(outbox()->retryPending(container->read(frappeClientProvider)));
        QVERIFY(waitFor([&] { return outbox()->snapshot().isEmpty(); }));
        QCOMPARE(posts().size(), size_t(2));
        QCOMPARE(str(bodyOf(posts()[1])["idempotency_key"]), key);
        QCOMPARE(str(bodyOf(posts()[1])["purchase_order"]), QStringLiteral("PUR-ORD-2026-00015"));
    }
};

TAVRIN_TEST_GUILESS_MAIN(ReceiveDeliveryTest)

}  // namespace receive_delivery_test

#include "receive_delivery_test.moc"
