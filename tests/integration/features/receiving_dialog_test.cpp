// What the purchase-order and receive-delivery dialogs share, as one table over the two against the
// stand-in server: each answer of the command and what the dialog does with it, a refusal that keeps
// the dialog, a second press, a closed dialog, and a command that waits for the connection and is
// sent later with its key. What each dialog lists and sends for its own choices stays in its own
// test (create_purchase_order_test, receive_delivery_test).
#include "core/api/api_providers.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/outbox/outbox_providers.h"
#include "features/outbox/presentation/outbox_command_info.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "features/warehouse/presentation/create_purchase_order_view_model.h"
#include "features/warehouse/presentation/receive_delivery_view_model.h"
#include "l10n/app_localizations.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace receiving_dialog_test {

using testing::j;
using testing::str;
using testing::waitFor;

namespace {

// One dialog of the table: its command, the list it offers, and its button.
struct Dialog {
    QString route;      // the command
    QString listRoute;  // the list read at each opening
    QString key;        // the body's member that names the chosen row
    QString first;      // the row chosen at the opening
    QString other;      // another listed row
    // The row the next opening chooses once the first is sent; "" where the list may keep it.
    QString nextFirst;
    std::function<std::unique_ptr<ReceivingDialogViewModel>()> make;
    // The button, with what the user typed (the purchase order's supplier; receiving types nothing).
    std::function<void(ReceivingDialogViewModel&, const QString&)> press;
    std::function<QCoro::Task<void>(ReceivingDialogViewModel&, const QString&)> pressNow;
    QString queuedTitle;                      // the outbox's words for the waiting command
    std::optional<QStringList> queuedDetails;  // and its details, where the dialog names them
};

Dialog purchaseOrder()
{
    return Dialog{
        .route = QStringLiteral("/api/method/tavrin_manufacturing.api.purchasing.create_purchase_order"),
        .listRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.orderable_material_requests"),
        .key = QStringLiteral("material_request"),
        .first = QStringLiteral("MAT-MR-2026-00021"),
        .other = QStringLiteral("MAT-MR-2026-00022"),
        .nextFirst = QStringLiteral("MAT-MR-2026-00022"),  // the ordered request is gone from the list
        .make = [] { return std::make_unique<CreatePurchaseOrderViewModel>(); },
        .press = [](ReceivingDialogViewModel& d, const QString& typed) {
            static_cast<CreatePurchaseOrderViewModel&>(d).submit(typed);
        },
        .pressNow = [](ReceivingDialogViewModel& d, const QString& typed) {
            return static_cast<CreatePurchaseOrderViewModel&>(d).submitNow(typed);
        },
        .queuedTitle = QStringLiteral("Purchase order for MAT-MR-2026-00021"),
        .queuedDetails = QStringList{QStringLiteral("Supplier: ТОО «КазДСП»")},
    };
}

Dialog receiveDelivery()
{
    return Dialog{
        .route = QStringLiteral("/api/method/tavrin_manufacturing.api.purchasing.receive_purchase_order"),
        .listRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.receivable_purchase_orders"),
        .key = QStringLiteral("purchase_order"),
        .first = QStringLiteral("PUR-ORD-2026-00015"),  // expected first
        .other = QStringLiteral("PUR-ORD-2026-00014"),
        .nextFirst = QString(),
        .make = [] { return std::make_unique<ReceiveDeliveryViewModel>(); },
        .press = [](ReceivingDialogViewModel& d, const QString&) { static_cast<ReceiveDeliveryViewModel&>(d).submit(); },
        .pressNow = [](ReceivingDialogViewModel& d, const QString&) {
            return static_cast<ReceiveDeliveryViewModel&>(d).submitNow(d.selected());
        },
        .queuedTitle = QStringLiteral("Receive for PUR-ORD-2026-00015"),
        .queuedDetails = std::nullopt,
    };
}

Dialog dialogNamed(const QString& name)
{
    return name == QLatin1String("purchase order") ? purchaseOrder() : receiveDelivery();
}

const char* const kDialogs[] = {"purchase order", "receive delivery"};

}  // namespace

class ReceivingDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<MemorySecretStore> secrets;
    std::unique_ptr<di::Container> container;

    std::shared_ptr<MutationOutbox> outbox() { return container->read(mutationOutboxProvider); }

    // The command's posts, without Qt's own re-sends after a dropped connection.
    Json posts(const Dialog& dialog)
    {
        Json out = Json::array();
        for (const auto& r : server->requests())
            if (str(r["method"]) == QLatin1String("POST") && str(r["path"]) == dialog.route && !r.value("resentAfterDrop", false))
                out.push_back(r);
        return out;
    }
    static Json bodyOf(const Json& request) { return *json::parse(str(request["body"])); }

    // A dialog whose list has loaded.
    std::unique_ptr<ReceivingDialogViewModel> openDialog(const Dialog& of)
    {
        auto dialog = of.make();
        dialog->attach(container.get());
        [&] { QVERIFY(waitFor([&] { return dialog->phase() != QLatin1String("loading"); })); }();
        return dialog;
    }

    static void eachDialog()
    {
        QTest::addColumn<QString>("dialog");
        for (const char* name : kDialogs)
            QTest::newRow(name) << QString::fromLatin1(name);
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

    void answers_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("body");    // scripted answer; "" for the stand-in's own
        QTest::addColumn<QString>("notice");  // "" when the dialog stays open
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QString>("error");  // the dialog's error box, when it stays open

        const QString order = QStringLiteral("purchase order");
        QTest::newRow("purchase order: created") << order << "" << "Purchase order PUR-ORD-" << true << "";
        QTest::newRow("purchase order: none, its message")
            << order << "{'message':{'status':'already_ordered','message':'Ordered already.'}}" << "Ordered already." << false
            << "";
        QTest::newRow("purchase order: an empty result") << order << "{'message':{}}" << "Cannot Create Purchase Order" << false
                                                         << "";
        QTest::newRow("purchase order: a plain string is no result")
            << order << "{'message':'ok'}" << "Cannot Create Purchase Order" << false << "";
        QTest::newRow("purchase order: a bare {} is no result: the dialog stays with the outbox's reason")
            << order << "{}" << "" << false << "The server's answer did not confirm this command.";

        const QString receive = QStringLiteral("receive delivery");
        QTest::newRow("receive delivery: booked") << receive << "" << "Purchase receipt MAT-PRE-" << true << "";
        QTest::newRow("receive delivery: nothing outstanding, its message")
            << receive << "{'message':{'status':'nothing_outstanding','message':'Everything is in.'}}" << "Everything is in."
            << true << "";
        QTest::newRow("receive delivery: nothing outstanding without message")
            << receive << "{'message':{'status':'nothing_outstanding'}}"
            << "All items on this purchase order are already received" << true << "";
        QTest::newRow("receive delivery: another status, its message")
            << receive << "{'message':{'status':'closed','message':'The order is closed.'}}" << "The order is closed." << false
            << "";
        QTest::newRow("receive delivery: an empty result is unknown")
            << receive << "{'message':{}}" << "Cannot Receive Delivery" << false << "";
        QTest::newRow("receive delivery: a bare {} is no result: the dialog stays with the outbox's reason")
            << receive << "{}" << "" << false << "The server's answer did not confirm this command.";
    }
    void answers()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, body);
        QFETCH(QString, notice);
        QFETCH(bool, refresh);
        QFETCH(QString, error);
        const Dialog of = dialogNamed(dialog);
        if (!body.isEmpty())
            server->script(QStringLiteral("POST ") + of.route, Json{{"status", 200}, {"body", j(body.toUtf8().constData())}});
        auto shown = openDialog(of);
        QSignalSpy finished(shown.get(), &ReceivingDialogViewModel::finished);
        QSignalSpy failed(shown.get(), &ReceivingDialogViewModel::failed);
        of.press(*shown, QStringLiteral("ТОО «КазДСП»"));
        QVERIFY(shown->busy());
        QVERIFY(!shown->canSubmit());
        QVERIFY(waitFor([&] { return !shown->busy(); }));
        QCOMPARE(posts(of).size(), size_t(1));
        QCOMPARE(str(bodyOf(posts(of)[0])[of.key.toStdString()]), of.first);
        QCOMPARE(outbox()->snapshot().pendingCount(), 0);
        if (notice.isEmpty()) {
            QCOMPARE(finished.size(), 0);
            QCOMPARE(failed.size(), 1);
            QVERIFY2(shown->errorText().startsWith(error), qPrintable(shown->errorText()));
            QCOMPARE(outbox()->snapshot().rejectedCount(), 1);  // listed for the user to check
            QCOMPARE(shown->selected(), of.first);
            QVERIFY(shown->canSubmit());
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
    void aRefusalKeepsTheDialog_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("typed");  // at the refused press
        QTest::addColumn<QString>("again");  // at the next one
        QTest::newRow("purchase order") << "purchase order" << "Supplier is on hold" << "ТОО «Стоп»" << "ТОО «КазДСП»";
        QTest::newRow("receive delivery") << "receive delivery" << "Order is on hold" << "" << "";
    }
    void aRefusalKeepsTheDialog()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, reason);
        QFETCH(QString, typed);
        QFETCH(QString, again);
        const Dialog of = dialogNamed(dialog);
        server->answer(QStringLiteral("POST ") + of.route, 417, testing::frappeRefusal("ValidationError", reason));
        auto shown = openDialog(of);
        shown->select(of.other);
        QSignalSpy finished(shown.get(), &ReceivingDialogViewModel::finished);
        testing::await(of.pressNow(*shown, typed));
        QCOMPARE(finished.size(), 0);
        QCOMPARE(shown->errorText(), reason);
        QCOMPARE(shown->selected(), of.other);
        QVERIFY(!shown->busy());
        QVERIFY(shown->canSubmit());
        QVERIFY(outbox()->snapshot().isEmpty());
        QCOMPARE(str(bodyOf(posts(of)[0])[of.key.toStdString()]), of.other);

        testing::await(of.pressNow(*shown, again));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(shown->errorText(), QString());
        QCOMPARE(posts(of).size(), size_t(2));
        QCOMPARE(str(bodyOf(posts(of)[1])[of.key.toStdString()]), of.other);
    }

    void aSecondPressWhileBusySendsNothing_data() { eachDialog(); }
    void aSecondPressWhileBusySendsNothing()
    {
        QFETCH(QString, dialog);
        const Dialog of = dialogNamed(dialog);
        server->script(QStringLiteral("POST ") + of.route, Json{{"delayMs", 400}});
        auto shown = openDialog(of);
        QSignalSpy finished(shown.get(), &ReceivingDialogViewModel::finished);
        of.press(*shown, QString());
        of.press(*shown, QString());
        testing::await(of.pressNow(*shown, QString()));
        QVERIFY(waitFor([&] { return finished.size() == 1; }));
        testing::spin(200);
        QCOMPARE(posts(of).size(), size_t(1));
        QCOMPARE(finished.size(), 1);
    }

    // Closing the dialog while it sends: the command ends on the server all the same, and the list
    // is read again only by the next opening.
    void aClosedDialogLetsTheCommandRunOn_data() { eachDialog(); }
    void aClosedDialogLetsTheCommandRunOn()
    {
        QFETCH(QString, dialog);
        const Dialog of = dialogNamed(dialog);
        server->script(QStringLiteral("POST ") + of.route, Json{{"delayMs", 300}});
        auto shown = openDialog(of);
        of.press(*shown, QString());
        QVERIFY(waitFor([&] { return posts(of).size() == 1; }));
        shown.reset();
        QVERIFY(waitFor([&] { return outbox()->snapshot().isEmpty(); }));
        testing::spin(400);
        QCOMPARE(posts(of).size(), size_t(1));
        auto reads = [&] {
            int n = 0;
            for (const auto& r : server->requests())
                n += str(r["path"]) == of.listRoute ? 1 : 0;
            return n;
        };
        QCOMPARE(reads(), 1);
        auto next = openDialog(of);
        QCOMPARE(reads(), 2);
        if (!of.nextFirst.isEmpty())
            QCOMPARE(next->selected(), of.nextFirst);
    }

    // Without a connection: the dialog closes with the waiting notice and asks for the item again;
    // the outbox lists the command, and a later flush sends it once, with the same key and the same
    // body.
    void withoutAConnectionTheCommandWaits_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariantMap>("resent");  // members of the body sent later
        QTest::newRow("purchase order") << "purchase order" << " ТОО «КазДСП» "
                                        << QVariantMap{{"material_request", "MAT-MR-2026-00021"},
                                                       {"supplier", "ТОО «КазДСП»"}};
        QTest::newRow("receive delivery") << "receive delivery" << ""
                                          << QVariantMap{{"purchase_order", "PUR-ORD-2026-00015"}};
    }
    void withoutAConnectionTheCommandWaits()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, typed);
        QFETCH(QVariantMap, resent);
        const Dialog of = dialogNamed(dialog);
        server->script(QStringLiteral("POST ") + of.route, Json{{"drop", true}});
        auto shown = openDialog(of);
        QSignalSpy finished(shown.get(), &ReceivingDialogViewModel::finished);
        testing::await(of.pressNow(*shown, typed));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toString(), QStringLiteral("No connection. The command is waiting to be sent."));
        QCOMPARE(finished[0][1].toBool(), true);
        const OutboxSnapshot waiting = outbox()->snapshot();
        QCOMPARE(waiting.pendingCount(), 1);
        const PendingMutation command = waiting.pending.first();
        const auto words = describeCommand(command.path, command.params, *lookupAppLocalizations(QStringLiteral("en")));
        QCOMPARE(words.title, of.queuedTitle);
        if (of.queuedDetails)
            QCOMPARE(words.details, *of.queuedDetails);
        const QString key = str(bodyOf(posts(of)[0])["idempotency_key"]);
        QVERIFY(!key.isEmpty());

        testing::spin(250);  // past the stand-in's window for Qt's own re-send
        testing::await(outbox()->retryPending(container->read(frappeClientProvider)));
        QVERIFY(waitFor([&] { return outbox()->snapshot().isEmpty(); }));
        QCOMPARE(posts(of).size(), size_t(2));
        const Json sent = bodyOf(posts(of)[1]);
        QCOMPARE(str(sent["idempotency_key"]), key);
        for (auto it = resent.cbegin(); it != resent.cend(); ++it)
            QCOMPARE(str(sent[it.key().toStdString()]), it.value().toString());
    }
};

TAVRIN_TEST_GUILESS_MAIN(ReceivingDialogTest)

}  // namespace receiving_dialog_test

#include "receiving_dialog_test.moc"
