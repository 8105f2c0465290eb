// Proactive events against the stand-in server: the list and its dismissal as the server receives
// them, the controller's list through refreshes, dismissals and refusals, and what pressing an
// event's action does, the production start through the outbox included.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/config_providers.h"
#include "core/outbox/outbox_providers.h"
#include "features/events/application/event_actions.h"
#include "features/events/application/events_controller.h"
#include "features/events/presentation/events_feed_view_model.h"
#include "features/production/data/production_command_repository.h"
#include "l10n/app_localizations.h"
#include "support/fake_session.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>

namespace events_devserver_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
using testing::j;

using testing::str;

// Signed in for each test by init(). The expected texts rest on two settings: event titles arrive
// in this user's language, while the app's own notices come from the "en" localizations set in
// init().
const QString kSales = QStringLiteral("sales@tavrin.kz");  // English interface
// The paths serve twice: they pick requests out of the server's log, and they form the routes of
// scripted answers. A path that no longer matches what the client sends would leave the counts at
// zero and the scripts unused.
const QString kPendingPath = QStringLiteral("/api/method/tavrin_ai.tavrin_ai.events_api.pending");
const QString kDismissPath = QStringLiteral("/api/method/tavrin_ai.tavrin_ai.events_api.dismiss");
const QString kStartPath = QStringLiteral("/api/method/tavrin_manufacturing.api.production.start_production");

using Events = QList<ProactiveEvent>;
using EventsValue = di::AsyncValue<Events>;

// Ids keep the order of the list, so comparing two results checks the order as well as the
// membership, but not the other fields of the events.
QStringList idsOf(const Events& events)
{
    QStringList out;
    for (const ProactiveEvent& e : events)
        out << e.id;
    return out;
}

// What the sink was told, one line each: "done: text", "waiting: text", "failure: text", "open: route".
struct Recorder {
    QStringList lines;
    // The callbacks hold a pointer to this Recorder, so it must outlive every handler given the
    // sink. Tests await the handler before the Recorder goes out of scope.
    EventActionSink sink()
    {
        return {[this](const EventNotice& n) {
                    const char* kind = n.kind == EventNotice::Kind::Done      ? "done: "
                                       : n.kind == EventNotice::Kind::Waiting ? "waiting: "
                                                                              : "failure: ";
                    // Inside a lambda QVERIFY leaves only the lambda: a failure notice without an
                    // error marks the test failed and adds no line, while the handler that called
                    // the sink carries on.
                    QVERIFY(n.kind != EventNotice::Kind::Failure || n.error);
                    lines << QString::fromLatin1(kind) + n.text;
                },
                [this](const QString& route) { lines << "open: " + route; }};
    }
};

}  // namespace

// One server lives through the whole run, while client, container and outbox are made new for each
// test. Tests drive the repository, the controller, the action handlers or the feed, then compare
// what the app shows with what the server logged.
class EventsIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_server = std::make_unique<testing::DevServer>(); }
    void init()
    {
        // Several tests end with a switch such as refuseDismiss still on, and many count requests
        // from zero, so the server has to be put back before each test. Signing in comes after, so
        // that the reset cannot undo it.
        m_server->reset();
        m_client = testing::signedInClient(m_server->url(), kSales);
        m_container = std::make_unique<di::Container>(retryPolicy);
        // The test keeps its own pointer to the outbox the container uses, so it can look at the
        // snapshot and trigger the re-send itself instead of waiting for the app to do so.
        m_outbox = MutationOutbox::create();
        // Overrides go in before anything is read from the container, so the controller and the
        // handlers are built on this client and outbox from the start. Tests that use m_client
        // directly therefore share the session of the app code.
        m_container->overrideWithValue(frappeClientProvider, m_client);
        m_container->overrideWithValue(mutationOutboxProvider, m_outbox);
        m_container->overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
    }
    void cleanup()
    {
        // The subscription belongs to the container, so it is closed first. One test has already
        // closed both by the time this runs; resetting an empty unique_ptr does nothing.
        m_watching.close();
        m_container.reset();
    }

    void readsThePendingEventsInServerOrder();
    void dismissalIsPostedAndTheEventLeavesLaterReads();
    void refreshCompletesWhetherTheReadSucceededOrNot();
    void dismissRemovesAtOnceAndARefusalRestoresTheList();
    void dismissWithoutALoadedListOnlyTellsTheServer();
    void dismissHandlerReportsItsOutcome();
    void startOutcomes_data();
    void startOutcomes();
    void startedButDismissalRefusedBringsTheEventBack();
    void queuedStartIsSentLaterWithTheSameKey();
    void otherActionsOpenTheSubjectAndSendNothing();
    void anotherSessionLoadsAnew();
    void handlersOutlivingTheirContainerTellNothing();
    void feedFollowsTheListAndItsFailures();
    void feedDismissesAtOnceAndARefusalPutsTheCardBack();
    void feedOpensWhatACardOrAnActionIsAbout();
    void feedSendsOneCallPerEventUntilItEnds();

private:
    // Starts watching the controller and waits for its first list.
    Events loaded()
    {
        // The callback is empty because tests read the state themselves; the subscription is
        // stored in a member so that the controller stays watched after this helper returns.
        m_watching = m_container->listen(eventsControllerProvider, [](const auto&, const auto&) {});
        // QVERIFY expands to a plain return, which does not compile in a function that returns a
        // list, hence the lambda. When the wait fails, the test is marked failed but loaded()
        // still goes on and returns whatever value there is, or an empty list.
        [&] { QVERIFY(testing::waitFor([&] { return state().state() == EventsValue::State::Data; })); }();
        return state().value().value_or(Events());
    }
    EventsValue state() { return m_container->read(eventsControllerProvider); }
    // An empty result can mean a loaded empty list, a running load or a failure. Where the
    // difference matters, check state() too.
    Events list() { return state().value().value_or(Events()); }
    std::shared_ptr<EventsController> controller() { return m_container->notifier(eventsControllerProvider); }
    // Returns a copy, so the event can still be used after it has left the controller's list.
    ProactiveEvent eventNamed(const QString& id)
    {
        for (const ProactiveEvent& e : list())
            if (e.id == id)
                return e;
        // There is no event to return here, so an unknown id ends the whole test program, not just
        // the current test.
        qFatal("no event %s", qPrintable(id));
    }
    // Changes how the server behaves from now on: a switch stays as set until another call turns
    // it back, unlike a scripted answer, which is added for one route.
    void events(const Json& change) { m_server->control("POST", QStringLiteral("/__test/events"), change); }
    // Waits for the action to end, including a dismissal that follows a start, so the returned
    // lines are complete and in the order they were told. The label is a filler: the outcome
    // follows from the action id and the event's subject.
    QStringList act(const ProactiveEvent& event, const QString& actionId)
    {
        Recorder recorder;
        testing::await(EventActions::handleDefaultAction(m_container.get(), event,
                                                         EventAction{actionId, QStringLiteral("Press")},
                                                         recorder.sink()));
        return recorder.lines;
    }

    // Members are destroyed in reverse order of declaration: the subscription goes first, then the
    // container, then the outbox and the client, and the server last. Keep that order when adding
    // a member.
    std::unique_ptr<testing::DevServer> m_server;
    std::shared_ptr<FrappeClient> m_client;
    std::shared_ptr<MutationOutbox> m_outbox;
    std::unique_ptr<di::Container> m_container;
    di::Subscription m_watching;
};

void EventsIntegrationTest::readsThePendingEventsInServerOrder()
{
    EventsRepository repository(m_client);
    const Events events = testing::await(repository.fetchPending());
    // Only the first three ids are pinned, so events may be added to the fixture after them, as
    // long as the last one keeps low severity for the check below.
    QCOMPARE(idsOf(events).mid(0, 3), (QStringList{"EVT-not-started-SO-2026-00031", "EVT-shortage-SO-2026-00032",
                                                   "EVT-stopped-MFG-WO-2026-00010"}));
    const ProactiveEvent& first = events.first();
    QCOMPARE(first.severity, EventSeverity::high);
    QCOMPARE(first.title, QStringLiteral("Production of SO-2026-00031 has not started"));
    QCOMPARE(first.subject, (EventSubject{"Sales Order", "SO-2026-00031"}));
    QCOMPARE(first.actions, (QList<EventAction>{{"start", "Start production"}, {"open", "Open order"}}));
    QCOMPARE(events.last().severity, EventSeverity::low);

    // A single entry also shows that signing in does not read the events by itself. The read
    // carries neither query nor body.
    const QList<Json> sent = m_server->requestsTo(kPendingPath);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(str(sent[0]["method"]), QStringLiteral("GET"));
    QCOMPARE(str(sent[0]["rawQuery"]), QString());
    QCOMPARE(str(sent[0]["body"]), QString());
}

void EventsIntegrationTest::dismissalIsPostedAndTheEventLeavesLaterReads()
{
    EventsRepository repository(m_client);
    testing::await(repository.dismiss(QStringLiteral("EVT-low-stock-LDSP-16-OAK")));
    const QList<Json> sent = m_server->requestsTo(kDismissPath);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(str(sent[0]["method"]), QStringLiteral("POST"));
    // The body is compared as raw text, so an extra field or added spacing fails here too.
    QCOMPARE(str(sent[0]["body"]), QStringLiteral("{\"event_id\":\"EVT-low-stock-LDSP-16-OAK\"}"));
    QCOMPARE(str(sent[0]["headers"]["content-type"]), QStringLiteral("application/json"));
    QVERIFY(!idsOf(testing::await(repository.fetchPending())).contains(QStringLiteral("EVT-low-stock-LDSP-16-OAK")));

    // The server's refusal reaches the caller as its failure kind.
    events(Json{{"refuseDismiss", true}});
    // Written as try and catch because the message is checked as well as the type. An exception of
    // another type is not caught here and fails the test.
    try {
        testing::await(repository.dismiss(QStringLiteral("EVT-not-started-SO-2026-00031")));
        QFAIL("a refused dismissal completed");
    } catch (const ValidationFailure& e) {
        QCOMPARE(e.message(), QStringLiteral("This event can no longer be dismissed."));
    }
}

void EventsIntegrationTest::refreshCompletesWhetherTheReadSucceededOrNot()
{
    const Events first = loaded();
    QVERIFY(!first.isEmpty());

    // Declared before the subscription whose callback fills it, so it is destroyed after it.
    QList<EventsValue> seen;
    auto watch = m_container->listen(eventsControllerProvider, [&](const auto&, const EventsValue& next) { seen << next; });
    events(Json{{"failList", true}});
    testing::await(controller()->refresh());   // completes, does not throw
    // Exactly two changes, loading and then error. The listener is not called with the value
    // present when it was added; otherwise there would be three.
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen[0].isLoading());
    QVERIFY(!seen[0].hasValue());                  // the old list is not kept on screen
    QVERIFY(seen[1].hasError());
    QVERIFY(!seen[1].hasValue());
    QCOMPARE(frappeKindOf(seen[1].error()), std::optional(FrappeException::Kind::Server));
    // One read from the first load and one from the refresh. The container has a retry policy, so
    // a third read would mean that it had been applied to the refresh.
    QCOMPARE(m_server->requestsTo(kPendingPath).size(), 2);  // a refresh is not retried

    events(Json{{"failList", false}});
    testing::await(controller()->refresh());
    QCOMPARE(state().state(), EventsValue::State::Data);
    // The same ids in the same order as before the failure: a failed read leaves nothing behind
    // that changes the next one.
    QCOMPARE(idsOf(list()), idsOf(first));
}

void EventsIntegrationTest::dismissRemovesAtOnceAndARefusalRestoresTheList()
{
    const Events before = loaded();
    // An event from inside the list rather than its head, so that removing the wrong end would
    // show.
    const QString second = before[1].id;

    // Accepted: gone before the server answers, and stays gone.
    auto accepted = controller()->dismiss(second);
    // Checked before the call is awaited, so the event can only have been removed by the
    // controller itself and not by a new read from the server.
    QVERIFY(!idsOf(list()).contains(second));
    QCOMPARE(list().size(), before.size() - 1);
    testing::await(std::move(accepted));
    QVERIFY(!idsOf(list()).contains(second));

    // Refused: gone at once, then back at its former place, and the refusal is passed on.
    events(Json{{"refuseDismiss", true}});
    // A copy taken after the accepted dismissal. It is the state the refusal must bring back, one
    // event shorter than the list first loaded.
    const Events now = list();
    const QString third = now[2].id;
    // The delay holds the refusal back for 150 ms, which leaves time to see the list without the
    // event before it returns.
    m_server->script(Json{{"route", ("POST " + kDismissPath).toStdString()}, {"delayMs", 150}});
    auto refused = controller()->dismiss(third);
    QStringList without = idsOf(now);
    without.removeAll(third);
    QCOMPARE(idsOf(list()), without);
    QVERIFY_THROWS_EXCEPTION(ValidationFailure, testing::await(std::move(refused)));
    // Compares the whole order: an event put back at the end of the list instead of its former
    // place would fail here.
    QCOMPARE(idsOf(list()), idsOf(now));
    QCOMPARE(state().state(), EventsValue::State::Data);
}

void EventsIntegrationTest::dismissWithoutALoadedListOnlyTellsTheServer()
{
    // Has to be set before the controller is first watched, since watching starts the first load.
    events(Json{{"failList", true}});
    m_watching = m_container->listen(eventsControllerProvider, [](const auto&, const auto&) {});
    QVERIFY(testing::waitFor([&] { return state().hasError(); }, 20000));
    testing::await(controller()->dismiss(QStringLiteral("EVT-not-started-SO-2026-00031")));
    // The dismissal completes although there is no list to take the event from, and it must leave
    // the error in place rather than turn it into an empty loaded list.
    QVERIFY(state().hasError());
    QVERIFY(!state().hasValue());
    QCOMPARE(m_server->requestsTo(kDismissPath).size(), 1);
}

void EventsIntegrationTest::dismissHandlerReportsItsOutcome()
{
    const Events before = loaded();
    Recorder done;
    testing::await(EventActions::handleDismiss(m_container.get(), before[0], done.sink()));
    QCOMPARE(done.lines, QStringList{"done: Event dismissed"});
    QVERIFY(!idsOf(list()).contains(before[0].id));

    events(Json{{"refuseDismiss", true}});
    Recorder refused;
    testing::await(EventActions::handleDismiss(m_container.get(), before[1], refused.sink()));
    QCOMPARE(refused.lines, QStringList{"failure: This event can no longer be dismissed."});
    // The first event stays dismissed and the refused one is back, so what remains is the original
    // list without its head: the refusal undoes only its own removal.
    QCOMPARE(idsOf(list()), idsOf(before).mid(1));
}

void EventsIntegrationTest::startOutcomes_data()
{
    // Each row presses "start" on one event and gives the exact lines told and whether the event
    // stays. Only a confirmed start dismisses it; a blocked, repeated, unconfirmed or refused one
    // leaves it in the list.
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("startedBefore");  // production of the order was started elsewhere first
    QTest::addColumn<QString>("script");      // an answer of the start, "" for the stand-in's own
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<bool>("stays");

    // The number holds the current year, so it is worked out at run time: in 2026 it is
    // MFG-WO-2026-00021. The counter 00021 depends on the server's starting data.
    const QString nextWorkOrder = QStringLiteral("MFG-WO-%1-00021").arg(QDate::currentDate().year());
    QTest::newRow("started") << "EVT-not-started-SO-2026-00031" << false << ""
                             << QStringList{"done: Production started for SO-2026-00031"} << false;
    // Told as "done" although nothing was produced: the server answered the command, and its
    // answer is the reason it gives. The event stays because the order still has not started.
    QTest::newRow("blocked by missing materials")
        << "EVT-shortage-SO-2026-00032" << false << ""
        << QStringList{QStringLiteral("done: Not enough materials: LDSP-16-OAK (9 Лист), SLIDE-450 (2.5 компл).")} << true;
    QTest::newRow("already started") << "EVT-not-started-SO-2026-00031" << true << ""
                                     << QStringList{"done: Production has already started: " + nextWorkOrder + "."} << true;
    // The message holds only spaces, which counts as no message, so the notice falls back to the
    // app's own text with the order's name in it.
    QTest::newRow("not started, no message")
        << "EVT-not-started-SO-2026-00035" << false << "{'message':{'status':'blocked','message':'  '}}"
        << QStringList{"done: Cannot start SO-2026-00035: missing materials on the shelf"} << true;
    // `{}` confirms nothing: the command goes to the refused list with a reason, never counted as sent.
    QTest::newRow("no status, no message, no wrapper")
        << "EVT-not-started-SO-2026-00035" << false << "{}"
        << QStringList{"failure: The server's answer did not confirm this command. Check whether it was done "
                       "before you repeat it."}
        << true;
    // This script has a "status" at its top level, so it is used as a whole answer with HTTP
    // status 417, unlike the rows above, whose text is only a body.
    QTest::newRow("refused by the server")
        << "EVT-not-started-SO-2026-00035" << false
        << "{'status':417,'body':{'exc_type':'ValidationError','exception':'Order is on hold'}}"
        << QStringList{"failure: Order is on hold"} << true;
}

void EventsIntegrationTest::startOutcomes()
{
    QFETCH(QString, event);
    QFETCH(bool, startedBefore);
    QFETCH(QString, script);
    QFETCH(QStringList, told);
    QFETCH(bool, stays);

    loaded();
    const ProactiveEvent pressed = eventNamed(event);
    // This start goes straight through the repository, past the outbox and the event handler, so
    // the list still shows the event when it is pressed.
    if (startedBefore)
        testing::await(ProductionCommandRepository(m_client).start(pressed.subject->name));
    if (!script.isEmpty()) {
        Json rule = j(script.toUtf8().constData());
        // A script without a top-level "status" is a body and gets status 200.
        // {'message':{'status':'blocked',...}} is wrapped, since its status sits one level down,
        // and so is {}; {'status':417,'body':...} is left as it is.
        if (!rule.contains("status"))
            rule = Json{{"status", 200}, {"body", rule}};
        rule["route"] = ("POST " + kStartPath).toStdString();
        m_server->script(rule);
    }
    // Taken after the start made in advance, so it is 1 in the "already started" row and 0 in the
    // others. The press must add exactly one request to it.
    const int startsBefore = m_server->requestsTo(kStartPath).size();

    QCOMPARE(act(pressed, QStringLiteral("start")), told);
    QCOMPARE(idsOf(list()).contains(event), stays);

    const QList<Json> starts = m_server->requestsTo(kStartPath);
    QCOMPARE(starts.size(), startsBefore + 1);
    const Json body = *json::parse(str(starts.last()["body"]));
    QCOMPARE(str(body["sales_order"]), pressed.subject->name);
    // Only the prefix is checked, because the rest of the key differs from one command to the
    // next.
    QVERIFY(str(body["idempotency_key"]).startsWith(QStringLiteral("mobile-")));
    // The dismissal is sent only after a confirmed start, so the count must agree with whether the
    // event stays.
    QCOMPARE(m_server->requestsTo(kDismissPath).size(), stays ? 0 : 1);
    // No outcome here leaves a command waiting: even a refusal or an unconfirmed answer is final
    // and must not be sent again by itself.
    QVERIFY(m_outbox->snapshot().pending.isEmpty());
}

void EventsIntegrationTest::startedButDismissalRefusedBringsTheEventBack()
{
    const Events before = loaded();
    events(Json{{"refuseDismiss", true}});
    const QStringList told = act(before[0], QStringLiteral("start"));
    // The start and the dismissal are reported apart, in that order. A refused dismissal does not
    // take back the notice that production started; it only returns the event to the list.
    QCOMPARE(told, (QStringList{"done: Production started for SO-2026-00031",
                                "failure: This event can no longer be dismissed."}));
    QCOMPARE(idsOf(list()), idsOf(before));
}

void EventsIntegrationTest::queuedStartIsSentLaterWithTheSameKey()
{
    const Events before = loaded();
    // Dropping the connection leaves the app without an answer, so the command waits in the
    // outbox. A refusal, by contrast, is an answer and ends the command.
    m_server->script(Json{{"route", ("POST " + kStartPath).toStdString()}, {"drop", true}});
    QCOMPARE(act(before[0], QStringLiteral("start")),
             QStringList{"waiting: No connection. The command is waiting to be sent."});
    QCOMPARE(idsOf(list()), idsOf(before));  // the event stays
    QCOMPARE(m_outbox->snapshot().pendingCount(), 1);
    // A waiting start is not yet a confirmed one, so the event must not be dismissed.
    QCOMPARE(m_server->requestsTo(kDismissPath).size(), 0);

    testing::spin(250);  // past the stand-in's window for Qt's own re-send of a dropped request
    testing::await(m_outbox->retryPending(m_client));
    QVERIFY(m_outbox->snapshot().isEmpty());
    const QList<Json> starts = m_server->requestsTo(kStartPath);
    QCOMPARE(starts.size(), 2);
    // The whole body is the same, the key included. The server may have acted on the dropped
    // request, and a new key would make the second one look like a separate start.
    QCOMPARE(str(starts[1]["body"]), str(starts[0]["body"]));
    const Json body = *json::parse(str(starts[1]["body"]));
    // Keeps the text in front of the key, which differs on each run:
    // {"sales_order":"SO-2026-00031","idempotency_key":"mobile-..."} becomes
    // {"sales_order":"SO-2026-00031". This also pins the order as the only field before the key.
    QCOMPARE(json::dumpText(body).section(QStringLiteral(",\"idempotency_key\""), 0, 0),
             QStringLiteral("{\"sales_order\":\"SO-2026-00031\""));
    // The drop applied to one request only; the second was answered by the server itself.
    QVERIFY(!starts[1].contains("scripted"));
}

void EventsIntegrationTest::otherActionsOpenTheSubjectAndSendNothing()
{
    loaded();
    // "start" begins production only for a sales order. This event is about a work order, so the
    // same action opens its page.
    QCOMPARE(act(eventNamed(QStringLiteral("EVT-stopped-MFG-WO-2026-00010")), QStringLiteral("start")),
             QStringList{"open: /production/MFG-WO-2026-00010"});
    QCOMPARE(act(eventNamed(QStringLiteral("EVT-not-started-SO-2026-00031")), QStringLiteral("open")),
             QStringList{"open: /orders/SO-2026-00031"});
    QCOMPARE(act(eventNamed(QStringLiteral("EVT-low-stock-LDSP-16-OAK")), QStringLiteral("open")),
             QStringList{"open: /warehouse/LDSP-16-OAK"});
    // This event's subject has no page to open, so nothing is told, not even a failure.
    QCOMPARE(act(eventNamed(QStringLiteral("EVT-approval-PA-2026-00007")), QStringLiteral("review")), QStringList{});
    ProactiveEvent bare;
    bare.id = QStringLiteral("bare");
    QCOMPARE(act(bare, QStringLiteral("start")), QStringList{});
    QCOMPARE(m_server->requestsTo(kStartPath).size(), 0);
    QCOMPARE(m_server->requestsTo(kDismissPath).size(), 0);
}

void EventsIntegrationTest::anotherSessionLoadsAnew()
{
    testing::TempConfigHome home;
    const QString salesSid = testing::demoSid(m_server->url(), kSales);
    const QString workerSid = testing::demoSid(m_server->url(), QStringLiteral("worker@tavrin.kz"));
    // A container of its own, without the ready-made client from init(): here the client has to
    // come from the session, or replacing the session could not reach the controller.
    di::Container container(retryPolicy);
    container.overrideWithValue(appConfigProvider, AppConfig{m_server->url(), QStringLiteral("dev")});
    container.overrideWithValue(mutationOutboxProvider, MutationOutbox::create());
    const QString server = m_server->url();
    container.overrideWith(sessionProvider, [server, salesSid](di::Ref) {
        return std::make_shared<testing::FakeSession>(Session{server, AuthCredentials(SessionCredentials{kSales, salesSid})});
    });
    // The session has to be loaded first, so that the first read already goes out as the sales
    // user and the count of reads below holds.
    testing::await(container.future(sessionProvider));
    auto watching = container.listen(eventsControllerProvider, [](const auto&, const auto&) {});
    // Gives an empty string while loading, after a failure and for an empty list, so the waits
    // cannot be satisfied by an old value still held during a reload.
    auto titleOfFirst = [&] {
        const auto value = container.read(eventsControllerProvider);
        return value.isLoading() || !value.value() || value.value()->isEmpty() ? QString() : value.value()->first().title;
    };
    QVERIFY(testing::waitFor([&] { return titleOfFirst() == QLatin1String("Production of SO-2026-00031 has not started"); }));

    container.notifier(sessionProvider)->setState(di::AsyncValue<Session>::data(
        Session{server, AuthCredentials(SessionCredentials{QStringLiteral("worker@tavrin.kz"), workerSid})}));
    // The shop-floor worker reads in Kazakh.
    QVERIFY(testing::waitFor([&] { return titleOfFirst() == QStringLiteral("SO-2026-00031 бойынша өндіріс басталмаған"); }));
    const QList<Json> sent = m_server->requestsTo(kPendingPath);
    // One read per session. The cookie of the second shows that it was made as the new user and
    // not with the client of the former session.
    QCOMPARE(sent.size(), 2);
    QCOMPARE(str(sent[1]["headers"]["cookie"]), "sid=" + workerSid);
}

void EventsIntegrationTest::handlersOutlivingTheirContainerTellNothing()
{
    const Events before = loaded();
    // Both answers are held for 200 ms and the container goes away after 50 ms, so both calls are
    // still under way when that happens.
    m_server->script(Json{{"route", ("POST " + kStartPath).toStdString()}, {"delayMs", 200}});
    m_server->script(Json{{"route", ("POST " + kDismissPath).toStdString()}, {"delayMs", 200}});
    Recorder recorder;
    auto start = EventActions::handleDefaultAction(m_container.get(), before[0], EventAction{"start", "Start"},
                                                   recorder.sink());
    auto dismiss = EventActions::handleDismiss(m_container.get(), before[1], recorder.sink());
    // Fires while the awaits below run the event loop. The subscription is closed before its
    // container, as in cleanup().
    QTimer::singleShot(50, this, [this] {
        m_watching.close();
        m_container.reset();
    });
    testing::await(std::move(start));
    testing::await(std::move(dismiss));
    // Makes sure the container really went away in the meantime; otherwise the empty record would
    // prove nothing.
    QVERIFY(!m_container);
    QCOMPARE(recorder.lines, QStringList{});
    // Both reached the server: a user's press is not taken back by a session change.
    QCOMPARE(m_server->requestsTo(kStartPath).size(), 1);
    QCOMPARE(m_server->requestsTo(kDismissPath).size(), 1);
}

namespace {

QStringList rowIds(const EventsFeedViewModel& feed)
{
    QStringList out;
    // Reads the ids back from the rows the view gets, so they can be compared with idsOf() of the
    // controller's list.
    for (const QVariantMap& row : feed.events()->rows())
        out << row.value("id").toString();
    return out;
}

}  // namespace

// Placeholder, cards, the unavailable row and its retry, and the all-clear form, as the feed shows
// them against the stand-in.
void EventsIntegrationTest::feedFollowsTheListAndItsFailures()
{
    EventsFeedViewModel feed;
    // Attaching starts the load by itself, so no test of the feed calls loaded(). The phase is
    // read before the event loop runs and must already be "loading".
    feed.attach(m_container.get());
    QCOMPARE(feed.phase(), QStringLiteral("loading"));
    QVERIFY(testing::waitFor([&] { return feed.phase() == QStringLiteral("content"); }));
    QCOMPARE(rowIds(feed), idsOf(list()));
    const QVariantMap first = feed.events()->row(0);
    QCOMPARE(first.value("severityLabel").toString(), QStringLiteral("URGENT"));
    QCOMPARE(first.value("subject").toString(), QStringLiteral("Sales Order: SO-2026-00031"));
    QCOMPARE(first.value("actions").toStringList(), (QStringList{"Start production", "Open order"}));

    events(j("{'failList':true}"));
    // A baseline for the count further down: two retries, one failing and one succeeding, must add
    // exactly two reads.
    const int reads = m_server->requestsTo(kPendingPath).size();
    feed.retry();
    QCOMPARE(feed.phase(), QStringLiteral("loading"));
    QVERIFY(testing::waitFor([&] { return feed.phase() == QStringLiteral("error"); }));
    // The cards are cleared on failure, so old events do not remain beside the error.
    QCOMPARE(feed.events()->count(), 0);
    events(j("{'failList':false}"));
    feed.retry();
    QVERIFY(testing::waitFor([&] { return feed.phase() == QStringLiteral("content"); }));
    QCOMPARE(m_server->requestsTo(kPendingPath).size(), reads + 2);

    // An answer with an empty list is a success and has its own phase, "empty", apart from
    // "error", although neither has any rows.
    m_server->script(Json{{"route", kPendingPath.toStdString()}, {"body", j("{'message':{'events':[]}}")}});
    feed.retry();
    QVERIFY(testing::waitFor([&] { return feed.phase() == QStringLiteral("empty"); }));
}

void EventsIntegrationTest::feedDismissesAtOnceAndARefusalPutsTheCardBack()
{
    EventsFeedViewModel feed;
    feed.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return feed.phase() == QStringLiteral("content"); }));
    const QStringList before = rowIds(feed);
    const QString second = before[1];

    events(j("{'refuseDismiss':true}"));
    feed.dismiss(second);
    QVERIFY(!rowIds(feed).contains(second));  // before the server has answered
    // Compares all rows with the former ones, so the card has to return to its old place. The
    // count after it shows that a refused dismissal is sent once and not repeated.
    QVERIFY(testing::waitFor([&] { return rowIds(feed) == before; }));
    QCOMPARE(m_server->requestsTo(kDismissPath).size(), 1);

    events(j("{'refuseDismiss':false}"));
    feed.dismiss(second);
    QVERIFY(!rowIds(feed).contains(second));
    QVERIFY(testing::waitFor([&] { return m_server->requestsTo(kDismissPath).size() == 2; }));
    // The wait above ends when the request is in the log, possibly before its answer is handled.
    // This gives the answer time to arrive, so that a card wrongly put back would be seen.
    testing::spin(50);
    QVERIFY(!rowIds(feed).contains(second));
    QCOMPARE(str(m_server->requestsTo(kDismissPath)[1]["body"]), "{\"event_id\":\"" + second + "\"}");
}

// A tap or any action but a start on an order opens the subject; without a subject nothing happens,
// not even a start.
void EventsIntegrationTest::feedOpensWhatACardOrAnActionIsAbout()
{
    // W is about a work order and N has no subject. Both leave out fields such as title and
    // severity, and the feed must still show them.
    m_server->script(Json{{"route", kPendingPath.toStdString()},
                          {"body", j("{'message':{'events':[{'id':'W','subject':{'doctype':'Work Order','name':'WO-7'},"
                                     "'actions':[{'id':'start','label':'Start'}]},"
                                     "{'id':'N','actions':[{'id':'start','label':'Start'}]}]}}")}});
    EventsFeedViewModel feed;
    feed.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return feed.phase() == QStringLiteral("content"); }));
    QSignalSpy opened(&feed, &EventsFeedViewModel::openRequested);
    feed.open(QStringLiteral("W"));
    feed.runAction(QStringLiteral("W"), 0);
    feed.open(QStringLiteral("N"));
    feed.runAction(QStringLiteral("N"), 0);
    // W has a single action, at index 0, so index 5 is out of range and must be ignored.
    feed.runAction(QStringLiteral("W"), 5);
    testing::spin(100);
    // Two from W, the tap and its "start"; N and the bad index add none. The spin before it leaves
    // time for a late signal to be counted.
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0][0].toString(), QStringLiteral("/production/WO-7"));
    QCOMPARE(opened[1][0].toString(), QStringLiteral("/production/WO-7"));
    QCOMPARE(m_server->requestsTo(kStartPath).size(), 0);
}

// A double press of "Start production" (and any other button of the card) while the start is on
// its way sends nothing more: one start, one key, one dismissal.
void EventsIntegrationTest::feedSendsOneCallPerEventUntilItEnds()
{
    // Holds the start under way for 400 ms, so that the presses below all fall within it.
    m_server->script(Json{{"route", ("POST " + kStartPath).toStdString()}, {"delayMs", 400}});
    EventsFeedViewModel feed;
    feed.attach(m_container.get());
    QVERIFY(testing::waitFor([&] { return feed.phase() == QStringLiteral("content"); }));
    // The ids are taken now, because the rows shift as soon as a card leaves.
    const QString first = rowIds(feed)[0];
    const QString second = rowIds(feed)[1];
    QCOMPARE(feed.events()->row(0).value("actions").toStringList().first(), QStringLiteral("Start production"));
    QSignalSpy busy(&feed, &EventsFeedViewModel::busyChanged);

    feed.runAction(first, 0);
    QCOMPARE(feed.busyIds(), QStringList{first});
    // This press and the dismissal after it are dropped because the event is already busy. The
    // card is released when its start and the dismissal that follows have ended.
    feed.runAction(first, 0);
    feed.dismiss(first);
    feed.dismiss(second);   // another card is not held up
    QCOMPARE(feed.busyIds().size(), 2);
    QVERIFY(testing::waitFor([&] { return feed.busyIds().isEmpty(); }));
    QCOMPARE(m_server->requestsTo(kStartPath).size(), 1);
    QCOMPARE(m_server->requestsTo(kDismissPath).size(), 2);   // the started event's and the other card's
    QVERIFY(!rowIds(feed).contains(first));
    // Two cards, each marked and released, make 4. The dropped presses must not signal, or the
    // count would be higher.
    QCOMPARE(busy.size(), 4);   // each call marked busy once and released once
}

// Supplies the program's main(). The .moc include at the end is needed because a class with
// Q_OBJECT is defined in a source file rather than a header.
TAVRIN_TEST_MAIN(EventsIntegrationTest)

}  // namespace events_devserver_test

#include "events_devserver_test.moc"
