// The order page's start-production and create-delivery buttons against the stand-in server: the
// stand-in's own answers for the seeded orders, scripted answers, a refusal, a double press, a
// button gone meanwhile, and a command that waits for the connection and is sent once, with its
// first key, after a restart. Assertions are on the stand-in's request log.
#include "core/api/api_providers.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/outbox/outbox_providers.h"
#include "features/orders/application/order_warranty_actions_controller.h"
#include "features/orders/application/orders_controller.h"
#include "features/orders/presentation/order_command_view_model.h"
#include "features/orders/presentation/order_detail_view_model.h"
#include "features/warehouse/application/warehouse_controller.h"
#include "features/outbox/presentation/outbox_command_info.h"
#include "l10n/app_localizations.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace order_commands_devserver_test {

using testing::j;
using testing::str;
using testing::waitFor;

namespace {

// Each route serves twice: posts() looks it up as it stands in the request log, and script() puts
// "POST " before it to name the request that a scripted answer is for.
const QString kStartRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.production.start_production");
const QString kShipRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.dispatch.create_delivery");

// What a button said and did.
struct Heard {
    QStringList notices;
    // Kept as "kind: message", so a single comparison checks both the class of the error and its
    // wording, as in "validation: Заказ не подтверждён".
    QStringList failures;
    // One entry per dialog: title, message and detail lines joined with " | ". A dialog without
    // detail lines gives two parts, one that lists two materials gives four.
    QStringList dialogs;
    int done = 0;
};

// The lambdas write into heard by reference, and the connections last as long as context does. The
// tests declare the button first, then the receiver, then heard, so the receiver is gone and its
// connections broken before the button's destructor runs.
void listen(OrderCommandViewModel& button, Heard& heard, QObject* context)
{
    QObject::connect(&button, &OrderCommandViewModel::notice, context, [&heard](const QString& t) { heard.notices << t; });
    // The signal passes the message first and the kind second; the stored text turns them round.
    QObject::connect(&button, &OrderCommandViewModel::failure, context,
                     [&heard](const QString& error, const QString& kind) { heard.failures << kind + QStringLiteral(": ") + error; });
    QObject::connect(&button, &OrderCommandViewModel::dialog, context,
                     [&heard](const QString& title, const QString& message, const QStringList& lines) {
                         heard.dialogs << (QStringList{title, message} + lines).join(QStringLiteral(" | "));
                     });
    QObject::connect(&button, &OrderCommandViewModel::done, context, [&heard] { ++heard.done; });
}

}  // namespace

// All tests share one server process, but each starts from reset server data, an empty secret
// store and a container signed in as the manager. Tests that need a restart replace only the
// container and keep the other two.
class OrderCommandsDevserverTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    // Held outside the container so that makeContainer() can hand the same store to the next one.
    // init() replaces it, so nothing carries over from one test to another.
    std::shared_ptr<MemorySecretStore> secrets;
    std::unique_ptr<di::Container> container;

    // A new container over the same secret store: what a restart of the app sees.
    void makeContainer(const QString& language = QStringLiteral("en"))
    {
        // The old container must be gone before the new one is built. With the assignment below
        // alone, the new one would be constructed first and both would exist for a moment over the
        // same secret store.
        container.reset();
        container = std::make_unique<di::Container>(retryPolicy);
        testing::sessionAt(*container, server->url(), secrets);
        // Fixes the language of the app's own texts, which the tests compare word for word.
        // Messages written by the server are not affected, which is why Russian reasons stand
        // beside English notices in the expected values.
        container->overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(language));
    }
    // makeContainer() followed by a fresh sign-in. A test of a restart calls makeContainer()
    // alone, because the session then has to come from the secret store.
    void signIn(const QString& language = QStringLiteral("en"))
    {
        makeContainer(language);
        testing::signInAs(*container, server->url(), QStringLiteral("manager@tavrin.kz"));
    }
    // Read from the current container on each call, so after a restart it gives the new
    // container's outbox. A pointer kept from before would show the old queue.
    std::shared_ptr<MutationOutbox> outbox() { return container->read(mutationOutboxProvider); }

    // The POSTs that the app meant to send, in the order of the log. Qt may itself repeat a
    // request whose connection dropped; the server marks those with resentAfterDrop, and counting
    // them would make one command look like two. An entry without the mark counts as a request of
    // the app.
    QList<Json> posts(const QString& route)
    {
        QList<Json> out;
        for (const Json& r : server->requestsTo(route, QStringLiteral("POST")))
            if (!r.value("resentAfterDrop", false))
                out.append(r);
        return out;
    }
    // The log keeps the body as text. The parse result is used without a check, so call this only
    // for requests that carry a JSON body, as both commands do.
    static Json bodyOf(const Json& request) { return *json::parse(str(request["body"])); }

    // The rule is taken by value because the route is added to it here; callers give only the
    // behaviour, such as {"delayMs", 400}.
    void script(const QString& route, Json rule)
    {
        rule["route"] = (QStringLiteral("POST ") + route).toStdString();
        server->script(rule);
    }

    // Both commands share one base class, so the tests can run the same steps over either. The
    // name is set before attach(), which gets a plain pointer to the container: let the button go
    // before the container is replaced, as the restart test does with an inner scope.
    std::unique_ptr<OrderCommandViewModel> button(bool delivery, const QString& order)
    {
        std::unique_ptr<OrderCommandViewModel> made;
        if (delivery)
            made = std::make_unique<CreateDeliveryViewModel>();
        else
            made = std::make_unique<StartProductionViewModel>();
        made->setOrderName(order);
        made->attach(container.get());
        return made;
    }

private Q_SLOTS:
    // Started once for the whole class, since init() needs only a reset between tests.
    void initTestCase() { server = std::make_unique<testing::DevServer>(); }
    void cleanupTestCase()
    {
        // The container goes first, while the server that its client talks to is still there.
        container.reset();
        server.reset();
    }
    void init()
    {
        // Dropping the previous test's container before the reset leaves no client of that test to
        // add requests to the fresh log or change the fresh orders.
        container.reset();
        server->reset();
        secrets = std::make_shared<MemorySecretStore>();
        signIn();
    }

    // The seeded orders answer for themselves; "" as a body means the stand-in's own answer.
    void answers_data()
    {
        QTest::addColumn<bool>("delivery");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("notice");  // a notice that begins so
        // Empty means that no dialog may appear; otherwise the text is in the joined form that
        // listen() builds.
        QTest::addColumn<QString>("dialog");
        // How often the button must call back. It is 1 when the order has changed or is already
        // delivered, and 0 when the command left things as they were.
        QTest::addColumn<int>("done");
        QTest::newRow("starts") << false << "SO-2026-00031" << "" << "Production started for SO-2026-00031" << "" << 1;
        QTest::newRow("starts topped up") << false << "SO-2026-00035" << "" << "Material transferred for SO-2026-00035"
                                          << "" << 1;
        // The notice is the app's own short English line, while the dialog carries the server's
        // Russian message and then one bullet per missing material. Two materials are short, so
        // title, message and two bullets make four parts.
        QTest::newRow("blocked on two materials")
            << false << "SO-2026-00032" << "" << "Cannot start SO-2026-00032: missing materials on the shelf"
            << "Insufficient materials | Не хватает материалов: LDSP-16-OAK (9 Лист), SLIDE-450 (2.5 компл). | "
               "• LDSP-16-OAK: 9 Лист | • SLIDE-450: 2.5 компл"
            << 0;
        // A repeated start gets a notice but no callback, unlike an order already delivered, which
        // does call back further down.
        QTest::newRow("already started") << false << "SO-2026-00033" << ""
                                         << "Production for SO-2026-00033 is already started" << "" << 0;
        QTest::newRow("nothing to start") << false << "SO-2026-00034" << "" << "Nothing to start for SO-2026-00034" << ""
                                          << 0;
        // The number 1 does not pass for true: the notice is the plain one for a start, not the
        // "Material transferred" of the top-up row.
        QTest::newRow("topped up as 1")
            << false << "SO-2026-00031" << "{'message':{'status':'started','topped_up':1}}"
            << "Production started for SO-2026-00031" << "" << 1;
        // Without a status the outcome is unknown, so the server's message becomes the notice and
        // nothing is called back.
        QTest::newRow("start without status") << false << "SO-2026-00031" << "{'message':{'message':'Queued on the server.'}}"
                                              << "Queued on the server." << "" << 0;
        // The server issues the note's number, so only the start of the notice is fixed; the test
        // compares with startsWith().
        QTest::newRow("whole delivery") << true << "SO-2026-00034" << "" << "Delivery note MAT-DN-" << "" << 1;
        QTest::newRow("partial delivery") << true << "SO-2026-00033" << "" << "Partial delivery MAT-DN-" << "" << 1;
        // The server's reason appears twice, as the notice and again in the dialog under the app's
        // own title.
        QTest::newRow("refused: prepayment") << true << "SO-2026-00035" << "" << "Предоплата ещё не поступила."
                                             << "Cannot Create Delivery | Предоплата ещё не поступила." << 0;
        QTest::newRow("nothing shippable, the stand-in's reason")
            << true << "SO-2026-00031" << "" << "По этому заказу на складе пока ничего нет."
            << "Cannot Create Delivery | По этому заказу на складе пока ничего нет." << 0;
        QTest::newRow("adjusted as 1")
            << true << "SO-2026-00034" << "{'message':{'status':'created','delivery_note':'MAT-DN-9','adjusted':1}}"
            << "Delivery note MAT-DN-9 created" << "" << 1;
        QTest::newRow("already delivered without note") << true << "SO-2026-00034"
                                                        << "{'message':{'status':'already_delivered'}}"
                                                        << "Order is already delivered" << "" << 1;
        // With no reason from the server the notice falls back to the app's words. A dialog would
        // have nothing to add, so none is expected.
        QTest::newRow("nothing shippable without message: no dialog")
            << true << "SO-2026-00034" << "{'message':{'status':'nothing_shippable'}}" << "Nothing is in stock to deliver"
            << "" << 0;
    }
    void answers()
    {
        QFETCH(bool, delivery);
        QFETCH(QString, order);
        QFETCH(QString, body);
        QFETCH(QString, notice);
        QFETCH(QString, dialog);
        QFETCH(int, done);
        const QString route = delivery ? kShipRoute : kStartRoute;
        // Without a scripted rule the seeded order decides the answer, which ties such rows to the
        // seed data.
        if (!body.isEmpty())
            script(route, Json{{"status", 200}, {"body", j(body)}});
        auto pressed = button(delivery, order);
        QObject receiver;
        Heard heard;
        listen(*pressed, heard, &receiver);
        // Waits for the command to end, so the counts below are final and need no polling.
        testing::await(pressed->pressNow());
        QCOMPARE(heard.notices.size(), 1);
        QVERIFY2(heard.notices[0].startsWith(notice), qPrintable(heard.notices[0]));
        // Compares the whole list, so a second dialog or an unexpected one fails as well as a
        // wrong text.
        QCOMPARE(heard.dialogs, dialog.isEmpty() ? QStringList() : QStringList{dialog});
        QCOMPARE(heard.done, done);
        QVERIFY(heard.failures.isEmpty());
        const QList<Json> sent = posts(route);
        QCOMPARE(sent.size(), 1);
        const Json sentBody = bodyOf(sent[0]);
        QCOMPARE(str(sentBody["sales_order"]), order);
        // Each command must carry a key of its own, because a command sent again later has to be
        // recognisable as the same one.
        QVERIFY(!str(sentBody["idempotency_key"]).isEmpty());
        // An answered command leaves the queue, whether the answer was a success or a reason why
        // not.
        QVERIFY(outbox()->snapshot().isEmpty());
    }

    // A 417 is shown with the server's own message; nothing is called back, nothing waits.
    void aRefusalShowsTheServersMessage_data()
    {
        QTest::addColumn<bool>("delivery");
        QTest::newRow("start") << false;
        QTest::newRow("delivery") << true;
    }
    void aRefusalShowsTheServersMessage()
    {
        QFETCH(bool, delivery);
        server->answer(QStringLiteral("POST ") + (delivery ? kShipRoute : kStartRoute), 417,
                       testing::frappeRefusal("ValidationError", QStringLiteral("Заказ не подтверждён")));
        auto pressed = button(delivery, QStringLiteral("SO-2026-00031"));
        QObject receiver;
        Heard heard;
        listen(*pressed, heard, &receiver);
        testing::await(pressed->pressNow());
        QCOMPARE(heard.failures, QStringList{QStringLiteral("validation: Заказ не подтверждён")});
        QVERIFY(heard.notices.isEmpty());
        QCOMPARE(heard.done, 0);
        QVERIFY(!pressed->busy());
        // A refusal is a final answer too: were the command kept in the queue, it would be sent
        // again and refused again.
        QVERIFY(outbox()->snapshot().isEmpty());
    }

    // The stand-in refuses a start as the server's work order does: only for a submitted order that
    // is neither closed nor on hold. The order stays as it was: nothing is read again.
    void aStartOfAnOrderNotOpenForProductionIsRefused_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("failure");
        // One order for each state that blocks a start, with the reason that the server gives for
        // it. All four arrive as the "validation" kind.
        QTest::newRow("draft") << "SO-2026-00021" << "validation: Заказ SO-2026-00021 не проведён.";
        QTest::newRow("cancelled") << "SO-2026-00036" << "validation: Заказ SO-2026-00036 отменён.";
        QTest::newRow("closed") << "SO-2026-00025" << "validation: Заказ SO-2026-00025 закрыт.";
        QTest::newRow("on hold") << "SO-2026-00026" << "validation: Заказ SO-2026-00026 приостановлен.";
    }
    void aStartOfAnOrderNotOpenForProductionIsRefused()
    {
        QFETCH(QString, order);
        QFETCH(QString, failure);
        auto pressed = button(false, order);
        QObject receiver;
        Heard heard;
        listen(*pressed, heard, &receiver);
        testing::await(pressed->pressNow());
        QCOMPARE(heard.failures, QStringList{failure});
        QCOMPARE(heard.done, 0);
        // A page opened after the refusal reads the order from the server, so its work orders show
        // what was really stored.
        OrderDetailViewModel page;
        page.setName(order);
        page.attach(container.get());
        // Waits for any end of loading rather than for "empty", so a wrong phase is named by the
        // comparison below instead of ending in a timeout.
        QVERIFY(waitFor([&] { return page.jobsPhase() != QLatin1String("loading"); }));
        QCOMPARE(page.jobsPhase(), QStringLiteral("empty"));
    }

    // A double press sends once; the button is busy until the answer.
    void aDoublePressSendsOnce()
    {
        // Without the delay the answer could come before the busy state is seen or the third press
        // is made.
        script(kStartRoute, Json{{"delayMs", 400}});
        auto pressed = button(false, QStringLiteral("SO-2026-00031"));
        QObject receiver;
        Heard heard;
        listen(*pressed, heard, &receiver);
        // Two presses in the same turn of the event loop, with no chance for an answer between
        // them; the third press below comes when the button already reports itself busy.
        pressed->press();
        pressed->press();
        QVERIFY(waitFor([&] { return pressed->busy(); }));
        pressed->press();
        QVERIFY(waitFor([&] { return !pressed->busy(); }));
        // Gives a wrongly sent second command time to reach the log before the count.
        testing::spin(200);
        QCOMPARE(posts(kStartRoute).size(), 1);
        QCOMPARE(heard.notices, QStringList{QStringLiteral("Production started for SO-2026-00031")});
        QCOMPARE(heard.done, 1);
    }

    // A button gone while its command runs: the command still ends on the server, and nothing is
    // said or called back.
    void aButtonGoneMeanwhileSaysNothing()
    {
        script(kShipRoute, Json{{"delayMs", 300}});
        auto pressed = button(true, QStringLiteral("SO-2026-00034"));
        QObject receiver;
        Heard heard;
        listen(*pressed, heard, &receiver);
        pressed->press();
        // The request must have reached the server before the button is destroyed; otherwise the
        // test could pass without any command on its way.
        QVERIFY(waitFor([&] { return posts(kShipRoute).size() == 1; }));
        pressed.reset();
        // Twice the scripted delay of 300 ms, so the answer has arrived by the time silence is
        // checked.
        testing::spin(600);
        QVERIFY(heard.notices.isEmpty());
        QCOMPARE(heard.done, 0);
        QVERIFY(outbox()->snapshot().isEmpty());
        // The delivery was made: the order's deliveries list it.
        OrderDetailViewModel page;
        page.setName(QStringLiteral("SO-2026-00034"));
        page.attach(container.get());
        QVERIFY(waitFor([&] { return page.deliveriesPhase() == QLatin1String("content"); }));
    }

    // A command reads again what it changed, whichever button sent it and whoever shows it: a
    // delivery renews the order's page (its notes, its state, its warranty now running) and the
    // orders list; a start from a card of the list renews the order's pane beside it (its work
    // orders, its production state) and the list. Nothing here asks for a read again.
    void aCommandReadsAgainWhatItChanged()
    {
        // Starts the list's first read. Only a list that has been read can be read again, which is
        // what the counts below measure.
        container->read(ordersControllerProvider);
        QVERIFY(waitFor([&] { return container->read(ordersControllerProvider).hasValue(); }));
        // Counts the reads of the whole list: a request with a search text adds 0, one without
        // adds 1.
        auto listReads = [&] {
            int n = 0;
            for (const Json& r : server->requestsTo(QStringLiteral("/api/method/tavrin_manufacturing.api.queries.sales_orders"), QStringLiteral("GET")))
                n += !r["query"].contains("search");
            return n;
        };

        OrderDetailViewModel page;
        page.setName(QStringLiteral("SO-2026-00034"));
        page.attach(container.get());
        // Keeps the last value seen. Loading and error states do not overwrite it, so it is empty
        // only until the first successful read.
        std::optional<OrderWarranty> warranty;
        const di::Subscription warrantyShown = container->listen(
            orderWarrantyProvider(QStringLiteral("SO-2026-00034")),
            [&warranty](const auto&, const di::AsyncValue<OrderWarranty>& next) {
                if (next.hasValue())
                    warranty = *next.value();
            },
            true);
        // Everything must have settled before the press, so that a later change can come only from
        // the command.
        QVERIFY(waitFor([&] { return page.deliveriesPhase() == QLatin1String("empty") && page.state()->hasValue() && warranty; }));
        QCOMPARE(page.stockChipLabel(), QStringLiteral("Списано в цех"));
        QVERIFY(!warranty->shippedOn);
        // The stock the delivery takes is shown elsewhere: the warehouse's list and an item's page, read before.
        const di::Subscription stockShown = container->listen(warehouseControllerProvider, [](const auto&, const auto&) {});
        // The same item as in the missing materials of the blocked start; its page and the
        // warehouse list read the same route.
        const QString item = QStringLiteral("LDSP-16-OAK");
        const di::Subscription itemShown = container->listen(stockItemDetailProvider(item), [](const auto&, const auto&) {});
        QVERIFY(waitFor([&] {
            return container->read(warehouseControllerProvider).hasValue() && container->read(stockItemDetailProvider(item)).hasValue();
        }));
        // Counts both kinds of stock read together, since the list and the item's page use one
        // route.
        const auto stockReads = [&] {
            return server->requestsTo(QStringLiteral("/api/method/tavrin_manufacturing.api.queries.stock"), QStringLiteral("GET")).size();
        };
        const auto stockBefore = stockReads();
        int reads = listReads();
        auto pressed = button(true, QStringLiteral("SO-2026-00034"));
        testing::await(pressed->pressNow());
        // One read for the warehouse list and one for the item, so 2 reads before the press must
        // become at least 4. More is accepted here, unlike with the orders list.
        QVERIFY(waitFor([&] { return stockReads() >= stockBefore + 2; }));
        QVERIFY(waitFor([&] { return page.deliveriesPhase() == QLatin1String("content"); }));
        QVERIFY(page.deliveries()->row(0).value("name").toString().startsWith(QStringLiteral("MAT-DN-")));
        // The order was read again too: wholly delivered, it waits only for its bill.
        QVERIFY(waitFor([&] { return page.stockChipLabel() == QStringLiteral("Зарезервировано"); }));
        QVERIFY(waitFor([&] { return warranty->shippedOn.has_value(); }));
        // The list is expected to be read exactly once more: if the count jumped past reads + 1
        // between two checks, the wait would run out.
        QVERIFY(waitFor([&] { return listReads() == reads + 1; }));

        OrderDetailViewModel pane;
        pane.setName(QStringLiteral("SO-2026-00031"));
        pane.attach(container.get());
        QVERIFY(waitFor([&] { return pane.jobsPhase() == QLatin1String("empty") && pane.state()->hasValue(); }));
        QCOMPARE(pane.statusLabel(), QStringLiteral("Not Started"));
        // Both counters start anew here, so the reads that the delivery caused are not put down to
        // the start.
        reads = listReads();
        const auto stockAfterDelivery = stockReads();
        auto card = button(false, QStringLiteral("SO-2026-00031"));
        testing::await(card->pressNow());
        QVERIFY(waitFor([&] { return pane.jobsPhase() == QLatin1String("content"); }));
        QVERIFY(waitFor([&] { return pane.statusLabel() == QLatin1String("In Production"); }));
        QVERIFY(waitFor([&] { return listReads() == reads + 1; }));
        QCOMPARE(posts(kStartRoute).size(), 1);
        // A start moves no stock.
        QCOMPARE(stockReads(), stockAfterDelivery);
    }

    // Without a connection: a plain notice, the command named on the outbox screen; a start reloads
    // nothing, a delivery reloads its block. After a restart the waiting command goes out once, with
    // its first key, and the page shows the result when read again.
    void withoutAConnectionTheCommandWaits_data()
    {
        QTest::addColumn<bool>("delivery");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("title");
        // The delivery calls back although it has not been sent, the start does not: the callback
        // is what makes the delivery block reload.
        QTest::addColumn<int>("done");
        QTest::newRow("start") << false << "SO-2026-00031" << "Start production for SO-2026-00031" << 0;
        QTest::newRow("delivery") << true << "SO-2026-00034" << "Delivery for SO-2026-00034" << 1;
    }
    void withoutAConnectionTheCommandWaits()
    {
        QFETCH(bool, delivery);
        QFETCH(QString, order);
        QFETCH(QString, title);
        QFETCH(int, done);
        const QString route = delivery ? kShipRoute : kStartRoute;
        // The server drops the connection instead of answering, so the app cannot tell whether the
        // command was carried out.
        script(route, Json{{"drop", true}});
        {
            // The inner scope ends the button and its listeners before makeContainer() below
            // destroys the container they were attached to.
            auto pressed = button(delivery, order);
            QObject receiver;
            Heard heard;
            listen(*pressed, heard, &receiver);
            testing::await(pressed->pressNow());
            QCOMPARE(heard.notices, QStringList{QStringLiteral("No connection. The command is waiting to be sent.")});
            QVERIFY(heard.failures.isEmpty());
            QCOMPARE(heard.done, done);
        }
        const OutboxSnapshot waiting = outbox()->snapshot();
        QCOMPARE(waiting.pendingCount(), 1);
        const PendingMutation command = waiting.pending.first();
        // The outbox screen knows a waiting command only by its path and parameters; the order's
        // name in the title must come from those.
        QCOMPARE(describeCommand(command.path, command.params, *lookupAppLocalizations(QStringLiteral("en"))).title, title);
        // Taken from the request as it was sent, not from the queue, so the comparison after the
        // restart covers what the server really received both times.
        const QString key = str(bodyOf(posts(route)[0])["idempotency_key"]);
        QVERIFY(!key.isEmpty());
        testing::spin(250);  // past the stand-in's window for Qt's own re-send

        // A restart: the stored queue comes back and is sent with the first successful answer.
        makeContainer();
        QVERIFY(testing::await(container->future(sessionProvider)).signedIn());
        // The queue must be seen restored and still waiting. The page attached below then makes
        // the read whose successful answer sets off the sending.
        QVERIFY(waitFor([&] { return outbox()->snapshot().pendingCount() == 1; }));
        OrderDetailViewModel page;
        page.setName(order);
        page.attach(container.get());
        QVERIFY(waitFor([&] { return outbox()->snapshot().isEmpty(); }));
        // The dropped request and the one after the restart. A third would mean that the command
        // went out twice.
        QCOMPARE(posts(route).size(), 2);
        // The same key lets the server recognise a repeat if it had carried out the command before
        // the connection dropped.
        QCOMPARE(str(bodyOf(posts(route)[1])["idempotency_key"]), key);
        QCOMPARE(str(bodyOf(posts(route)[1])["sales_order"]), order);
        // The page's first read may have been answered before the command was sent, so only a new
        // read is sure to show its result.
        page.refresh();
        const QString block = QStringLiteral("content");
        QVERIFY(waitFor([&] { return (delivery ? page.deliveriesPhase() : page.jobsPhase()) == block; }));
    }
};

// The view models are tested without any window, so the main function without a GUI is enough.
TAVRIN_TEST_GUILESS_MAIN(OrderCommandsDevserverTest)

}  // namespace order_commands_devserver_test

#include "order_commands_devserver_test.moc"
