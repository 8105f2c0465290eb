// The mutation outbox and the five queued commands against the stand-in server: sending, queueing
// on a dropped connection, flushing after a restart, refusals, and owners changing mid-flight.
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/outbox/outbox_providers.h"
#include "core/outbox/stored_outbox.h"
#include "features/production/data/production_command_repository.h"
#include "features/warehouse/data/receiving_repository.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

namespace outbox_test {

using testing::waitFor;

namespace {

const QString kPassword = QStringLiteral("tavrin-demo");
const QString kManager = QStringLiteral("manager@tavrin.kz");
const QString kOwner = QStringLiteral("owner@tavrin.kz");
const QString kWorker = QStringLiteral("worker@tavrin.kz");
const QString kStartRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.production.start_production");
const QString kCompleteRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.production.complete_operation");

QString q(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

using testing::j;

using testing::str;

}  // namespace

class OutboxTest : public QObject {
    Q_OBJECT

    testing::DevServer* server = nullptr;
    std::shared_ptr<MemorySecretStore> secrets;
    std::unique_ptr<di::Container> container;

    // A new container over the same secret store: what a restart of the app sees.
    void makeContainer()
    {
        container.reset();
        container = std::make_unique<di::Container>(retryPolicy);
        testing::sessionAt(*container, server->url(), secrets);
    }

    Session restored() { return testing::await(container->future(sessionProvider)); }
    std::shared_ptr<SessionController> session() { return container->notifier(sessionProvider); }
    std::shared_ptr<MutationOutbox> outbox() { return container->read(mutationOutboxProvider); }
    std::shared_ptr<ProductionCommandRepository> production() { return container->read(productionCommandRepositoryProvider); }

    void signIn(const QString& user)
    {
        testing::await(session()->signIn(kPassword, server->url(), user));
    }
    void signOut()
    {
        testing::await(session()->signOut());
    }

    // How many who-am-I requests the stand-in has seen (sign-ins ask it too).
    int whoAmICount()
    {
        int n = 0;
        for (const auto& r : server->requests())
            if (str(r["path"]) == QLatin1String("/api/method/frappe.auth.get_logged_user"))
                ++n;
        return n;
    }

    // Any successful authenticated answer.
    void touchServer()
    {
        testing::await(container->read(frappeClientProvider)->callMethod(QStringLiteral("frappe.auth.get_logged_user")));
    }

    Json posts(const QString& route)
    {
        Json out = Json::array();
        for (const auto& r : server->requests())
            if (str(r["method"]) == QLatin1String("POST") && str(r["path"]) == route)
                out.push_back(r);
        return out;
    }

    static Json bodyOf(const Json& request) { return *json::parse(str(request["body"])); }

    void script(const QString& route, Json rule)
    {
        rule["route"] = (QStringLiteral("POST ") + route).toStdString();
        server->script(rule);
    }

    void dropNext(const QString& route, int times = 1)
    {
        script(route, Json{{"drop", true}, {"times", times}});
    }

    QStringList pendingKeys()
    {
        QStringList out;
        for (const auto& c : outbox()->snapshot().pending)
            out << c.key;
        return out;
    }

    // The stand-in drops an identical request that follows a drop within 150 ms (it takes it for
    // Qt's own re-send); a later send of the same command is let through.
    template <class T>
    void expectQueued(QCoro::Task<T> task)
    {
        QVERIFY_THROWS_EXCEPTION(MutationQueued, testing::await(std::move(task)));
        testing::spin(250);
    }

private Q_SLOTS:
    void initTestCase() { server = new testing::DevServer(); }
    void cleanupTestCase()
    {
        container.reset();
        delete server;
    }
    void init()
    {
        server->reset();
        secrets = std::make_shared<MemorySecretStore>();
        makeContainer();
        restored();
    }

    void onlineCommandIsSentOnceAndReported()
    {
        signIn(kManager);
        outbox();
        testing::spin(50);  // the activation's own event
        QList<OutboxSnapshot> events;
        QObject::connect(outbox().get(), &MutationOutbox::snapshotChanged, container.get(),
                         [&events](const OutboxSnapshot& s) { events.append(s); });
        int eventsWhenReturned = -1;
        auto run = [&]() -> QCoro::Task<StartProductionResult> {
            auto result = co_await production()->start(QStringLiteral("SO-2026-00031"));
            eventsWhenReturned = int(events.size());
            co_return result;
        };
        const StartProductionResult result = testing::await(run());
        QVERIFY(result.started());
        QVERIFY(eventsWhenReturned < 2);  // the last event comes after control returned
        QVERIFY(waitFor([&] { return events.size() == 2; }));
        QCOMPARE(events[0].pendingCount(), 1);
        QCOMPARE(events[1].pendingCount(), 0);

        testing::spin(300);  // the flush started by the command's own answer must not send it again
        const Json sent = posts(kStartRoute);
        QCOMPARE(sent.size(), size_t(1));
        const Json body = bodyOf(sent[0]);
        QCOMPARE(body.size(), size_t(2));
        QCOMPARE(str(body["sales_order"]), QStringLiteral("SO-2026-00031"));
        const QString key = str(body["idempotency_key"]);
        QVERIFY2(QRegularExpression(QStringLiteral("^mobile-[0-9a-z]+-[0-9a-z]+$")).match(key).hasMatch(), qPrintable(key));
        QCOMPARE(json::dumpText(body).indexOf(QStringLiteral("sales_order")), 2);  // parameters first, then the key
        QVERIFY(outbox()->snapshot().isEmpty());
    }

    // A flush started by another answer while a command waits for its own answer leaves it alone.
    void commandInFlightIsNotSentByAFlush()
    {
        signIn(kManager);
        script(kStartRoute, Json{{"delayMs", 4000}});
        bool done = false;
        auto run = [&]() -> QCoro::Task<void> {
            co_await production()->start(QStringLiteral("SO-2026-00031"));
            done = true;
        };
        auto task = run();
        QVERIFY(waitFor([&] { return posts(kStartRoute).size() == 1; }));
        touchServer();  // a successful answer while the command is pending
        QVERIFY(waitFor([&] { return done; }));
        testing::spin(300);
        QCOMPARE(posts(kStartRoute).size(), size_t(1));
        QVERIFY(outbox()->snapshot().isEmpty());
    }

    void blockedAnswerReachesTheCallerUnchanged()
    {
        signIn(kManager);
        const auto result = testing::await(production()->start(QStringLiteral("SO-2026-00032")));
        QVERIFY(result.blocked());
        QCOMPARE(result.blockingMaterials.size(), 2);
        QCOMPARE(result.blockingMaterials[1].physicalShortageQty, 2.5);
        QVERIFY(outbox()->snapshot().isEmpty());
    }

    void otherFailuresReachTheCallerAndLeaveNothing()
    {
        signIn(kManager);
        QVERIFY_THROWS_EXCEPTION(NotFoundFailure,
                                 testing::await(production()->start(QStringLiteral("SO-NOPE"))));
        QVERIFY_THROWS_EXCEPTION(ValidationFailure,
                                 testing::await(production()->completeOperation(
                                     QStringLiteral("Сборка"), QStringLiteral("MFG-WO-2026-00012"), 0, 0)));
        QVERIFY(outbox()->snapshot().isEmpty());
    }

    // Dropped after the body: queued, stored, and after a restart sent again with the same key.
    void droppedCommandIsSentAfterARestart()
    {
        signIn(kManager);
        dropNext(kCompleteRoute);
        expectQueued(production()->completeOperation(QStringLiteral("Сборка"), QStringLiteral("MFG-WO-2026-00012"), 5, 0));
        QCOMPARE(outbox()->snapshot().pendingCount(), 1);
        const MutationOutboxScope scope{server->url(), kManager};
        const QString stored = secrets->entries.value(scope.storageKey());
        QVERIFY2(stored.contains(q("'qty':5.0,'scrap_qty':0.0")), qPrintable(stored));
        const Json first = bodyOf(posts(kCompleteRoute)[0]);
        QCOMPARE(json::dumpText(first).section(QStringLiteral(",\"idempotency_key\""), 0, 0),
                 q("{'operation':'Сборка','work_order':'MFG-WO-2026-00012','qty':5.0,'scrap_qty':0.0"));

        makeContainer();  // restart
        QVERIFY(restored().signedIn());
        QVERIFY(waitFor([&] { return outbox()->snapshot().pendingCount() == 1; }));
        touchServer();
        QVERIFY(waitFor([&] { return posts(kCompleteRoute).size() == 2 && outbox()->snapshot().isEmpty(); }));
        const Json again = posts(kCompleteRoute)[1];
        QCOMPARE(str(again["body"]), str(posts(kCompleteRoute)[0]["body"]));
        QVERIFY(str(again["body"]).contains(q("'qty':5.0,'scrap_qty':0.0")));
        QCOMPARE(stored_outbox::decode(secrets->entries.value(scope.storageKey())).pendingCount(), 0);
    }

    // A restart with two commands stored, the first screen reading nothing from the server (the
    // outbox's own): once the server has confirmed the restored session the queue goes out, with
    // no other request before it. A check that did not reach the server confirms nothing: the
    // queue then waits for the first answer, as before.
    void storedQueueGoesOutOnceTheRestoredSessionIsConfirmed_data()
    {
        QTest::addColumn<bool>("checkAnswered");
        QTest::newRow("the check answered") << true;
        QTest::newRow("the check failed") << false;
    }
    void storedQueueGoesOutOnceTheRestoredSessionIsConfirmed()
    {
        QFETCH(bool, checkAnswered);
        signIn(kManager);
        dropNext(kStartRoute);
        expectQueued(production()->start(QStringLiteral("SO-2026-00031")));
        dropNext(kCompleteRoute);
        expectQueued(production()->completeOperation(QStringLiteral("Сборка"), QStringLiteral("MFG-WO-2026-00012"), 1, 0));
        QCOMPARE(outbox()->snapshot().pendingCount(), 2);
        if (!checkAnswered)
            server->answer(QStringLiteral("GET /api/method/frappe.auth.get_logged_user"), 503, j("{}"));
        const size_t before = server->requests().size();

        makeContainer();  // restart
        QVERIFY(restored().signedIn());
        // What the outbox screen reads: the queue alone.
        QVERIFY(waitFor([&] { return container->read(mutationOutboxSnapshotProvider).value()->pendingCount() == 2; }));
        if (!checkAnswered) {
            testing::spin(500);
            QCOMPARE(posts(kStartRoute).size(), size_t(1));
            QCOMPARE(outbox()->snapshot().pendingCount(), 2);
            touchServer();
        }
        QVERIFY(waitFor([&] { return container->read(mutationOutboxSnapshotProvider).value()->isEmpty(); }));
        QStringList since;
        const Json log = server->requests();
        for (size_t i = before; i < log.size(); ++i)
            since << str(log[i]["method"]) + QLatin1Char(' ') + str(log[i]["path"]);
        const QString check = QStringLiteral("GET /api/method/frappe.auth.get_logged_user");
        QStringList expected{check};
        if (!checkAnswered)
            expected << check;  // the first answer of the session's own client
        expected << QStringLiteral("POST ") + kStartRoute << QStringLiteral("POST ") + kCompleteRoute;
        QCOMPARE(since, expected);
    }

    void refusalsOfAFlush()
    {
        signIn(kManager);
        auto receiving = container->read(receivingRepositoryProvider);
        dropNext(kStartRoute, 3);
        for (int i = 0; i < 3; ++i)
            expectQueued(production()->start(QStringLiteral("SO-2026-0003%1").arg(i + 1)));
        const QStringList keys = pendingKeys();
        script(kStartRoute, Json{{"status", 200}, {"body", j("{'message':{'status':'blocked','message':'No boards'}}")}});
        script(kStartRoute, Json{{"status", 200}, {"body", j("{'message':{'status':'blocked','message':''}}")}});
        script(kStartRoute, Json{{"status", 200}, {"body", j("{'message':'blocked'}")}});
        testing::await(outbox()->retryPending(container->read(frappeClientProvider)));
        const OutboxSnapshot s = outbox()->snapshot();
        QCOMPARE(s.pendingCount(), 0);
        QCOMPARE(s.rejectedCount(), 2);
        QCOMPARE(s.rejected[0].command.key, keys[0]);
        QCOMPARE(s.rejected[0].reason, QStringLiteral("No boards"));
        QCOMPARE(s.rejected[1].command.key, keys[1]);
        QCOMPARE(s.rejected[1].reason, std::nullopt);
        // A failure of the server is a refusal with its text.
        script(QStringLiteral("/api/method/tavrin_manufacturing.api.purchasing.receive_purchase_order"),
               Json{{"drop", true}});
        expectQueued(receiving->receive(QStringLiteral("PUR-ORD-NOPE")));
        testing::await(outbox()->retryPending(container->read(frappeClientProvider)));
        QCOMPARE(outbox()->snapshot().rejectedCount(), 3);
        QVERIFY(outbox()->snapshot().rejected[2].reason->contains(QStringLiteral("PUR-ORD-NOPE")));
        const auto stored = stored_outbox::decode(
            secrets->entries.value(MutationOutboxScope{server->url(), kManager}.storageKey()));
        QCOMPARE(stored.rejected, outbox()->snapshot().rejected);
    }

    // The connection fails again at the second of three: the first is sent, the other two keep their
    // order and keys, and the third is not tried.
    void flushStopsAtTheFirstLostConnection()
    {
        signIn(kManager);
        dropNext(kStartRoute, 3);
        for (const char* order : {"SO-2026-00031", "SO-2026-00033", "SO-2026-00034"})
            expectQueued(production()->start(QString::fromLatin1(order)));
        const QStringList keys = pendingKeys();
        QCOMPARE(keys.size(), 3);
        const size_t sentBefore = posts(kStartRoute).size();
        script(kStartRoute, Json{{"delayMs", 1}});  // the real answer
        dropNext(kStartRoute);
        testing::await(outbox()->retryPending(container->read(frappeClientProvider)));
        testing::spin(250);

        QCOMPARE(pendingKeys(), keys.mid(1));
        QCOMPARE(outbox()->snapshot().rejectedCount(), 0);
        QVERIFY(!outbox()->isFlushing());
        QStringList sentKeys;
        const Json sent = posts(kStartRoute);
        for (size_t i = sentBefore; i < sent.size(); ++i)
            sentKeys << str(bodyOf(sent[i])["idempotency_key"]);
        QVERIFY2(sentKeys.contains(keys[0]) && sentKeys.contains(keys[1]), qPrintable(sentKeys.join(u' ')));
        QVERIFY2(!sentKeys.contains(keys[2]), qPrintable(sentKeys.join(u' ')));
        const auto stored = stored_outbox::decode(
            secrets->entries.value(MutationOutboxScope{server->url(), kManager}.storageKey()));
        QCOMPARE(stored.pending, outbox()->snapshot().pending);
    }

    void atMostTwentyRefusalsAreKept()
    {
        signIn(kManager);
        dropNext(kStartRoute, 21);
        for (int i = 0; i < 21; ++i)
            expectQueued(production()->start(QStringLiteral("SO-%1").arg(i)));
        const QStringList keys = pendingKeys();
        script(kStartRoute, Json{{"status", 200}, {"times", 21}, {"body", j("{'message':{'status':'blocked','message':'no'}}")}});
        testing::await(outbox()->retryPending(container->read(frappeClientProvider)));
        const OutboxSnapshot s = outbox()->snapshot();
        QCOMPARE(s.pendingCount(), 0);
        QCOMPARE(s.rejectedCount(), 20);
        QCOMPARE(s.rejected.first().command.key, keys[1]);
        QCOMPARE(s.rejected.last().command.key, keys[20]);
    }

    // Refused credentials in the middle of a flush end it (a 401, or the 403 a real server gives for
    // an expired session); the commands wait for the user, who signs in again.
    void sessionEndingMidFlushKeepsTheQueue_data()
    {
        QTest::addColumn<bool>("expireSessions");
        QTest::newRow("401") << false;
        QTest::newRow("session expired") << true;
    }
    void sessionEndingMidFlushKeepsTheQueue()
    {
        QFETCH(bool, expireSessions);
        signIn(kManager);
        dropNext(kStartRoute, 2);
        expectQueued(production()->start(QStringLiteral("SO-2026-00031")));
        expectQueued(production()->start(QStringLiteral("SO-2026-00035")));
        const QStringList keys = pendingKeys();
        if (expireSessions)
            server->control("POST", QStringLiteral("/__test/expire"), Json{{"sessions", true}});
        else
            script(kStartRoute, Json{{"status", 401}, {"body", j("{'exc_type':'AuthenticationError'}")}});
        testing::await(outbox()->retryPending(container->read(frappeClientProvider)));
        QCOMPARE(pendingKeys(), keys);
        QCOMPARE(outbox()->snapshot().rejectedCount(), 0);
        QCOMPARE(posts(kStartRoute).size(), size_t(3));  // the second was not tried

        // The sign-out follows; the queue leaves the screen but stays stored.
        QVERIFY(waitFor([&] { return !container->read(sessionProvider).value()->signedIn(); }));
        QVERIFY(waitFor([&] { return outbox()->snapshot().isEmpty(); }));

        // Another user on the same server has a queue of their own.
        signIn(kWorker);
        testing::spin(50);
        QVERIFY(outbox()->snapshot().isEmpty());
        signOut();

        // Signing in again brings the queue back, and the server's confirmation of the new session
        // sends it, with the keys it had.
        signIn(kManager);
        QVERIFY(waitFor([&] { return posts(kStartRoute).size() == 5 && outbox()->snapshot().isEmpty(); }));
        QCOMPARE(str(bodyOf(posts(kStartRoute)[3])["idempotency_key"]), keys[0]);
        QCOMPARE(str(bodyOf(posts(kStartRoute)[4])["idempotency_key"]), keys[1]);
    }

    // Only an answer its reader takes for a result sends a command; temporary trouble keeps it
    // waiting; an answer that confirms nothing leaves it visible as refused, never counted as sent.
    void answersThatAreNoResultOrTemporary_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("outcome");  // "refused" (with the reason's start), "waits"
        QTest::addColumn<QString>("reason");
        const QString unconfirmed = QStringLiteral("The server's answer did not confirm");
        QTest::newRow("empty object") << 200 << q("{}") << "refused" << unconfirmed;
        QTest::newRow("null message") << 200 << q("{'message':null}") << "refused" << unconfirmed;
        QTest::newRow("number message") << 200 << q("{'message':5}") << "refused" << unconfirmed;
        QTest::newRow("redirect") << 302 << QString() << "refused"
                                  << QStringLiteral("The server sent this command to another address");
        QTest::newRow("too many requests") << 429 << q("{'exc_type':'TooManyRequestsError'}") << "waits" << QString();
        QTest::newRow("bad gateway") << 502 << QStringLiteral("<html>Bad gateway</html>") << "waits" << QString();
        QTest::newRow("unavailable") << 503 << q("{'exc_type':'X'}") << "waits" << QString();
        QTest::newRow("gateway time-out") << 504 << QString() << "waits" << QString();
        QTest::newRow("login page, 200") << 200 << QStringLiteral("<html>Wi-Fi login</html>") << "waits" << QString();
        QTest::newRow("empty, 200") << 200 << QString() << "waits" << QString();
        QTest::newRow("error page, 500") << 500 << QStringLiteral("<html>oops</html>") << "waits" << QString();
        QTest::newRow("deep, 200") << 200 << QStringLiteral("{deep}") << "waits" << QString();
    }

    void answersThatAreNoResultOrTemporary()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, outcome);
        QFETCH(QString, reason);
        const auto answer = [&] {
            Json rule{{"status", status}, {"body", body.toStdString()}};
            if (status == 302)
                rule["headers"] = Json{{"Location", "/api/method/tavrin.elsewhere"}};
            if (body == QLatin1String("{deep}"))
                rule["deep"] = 100000;
            script(kStartRoute, rule);
        };
        signIn(kManager);

        // Sent at once.
        answer();
        if (outcome == QLatin1String("waits")) {
            expectQueued(production()->start(QStringLiteral("SO-2026-00031")));
            QCOMPARE(outbox()->snapshot().pendingCount(), 1);
        } else {
            QVERIFY_THROWS_EXCEPTION(ServerFailure, testing::await(production()->start(QStringLiteral("SO-2026-00031"))));
            QCOMPARE(outbox()->snapshot().pendingCount(), 0);
            QCOMPARE(outbox()->snapshot().rejectedCount(), 1);
            QVERIFY(outbox()->snapshot().rejected[0].reason->startsWith(reason));
        }
        const OutboxSnapshot afterExecute = outbox()->snapshot();

        // Sent by a flush.
        dropNext(kStartRoute);
        expectQueued(production()->start(QStringLiteral("SO-2026-00033")));
        const QString key = pendingKeys().last();
        answer();
        testing::await(outbox()->retryPending(container->read(frappeClientProvider)));
        const OutboxSnapshot s = outbox()->snapshot();
        if (outcome == QLatin1String("waits")) {
            QVERIFY(pendingKeys().contains(key));
            QCOMPARE(s.rejectedCount(), 0);
        } else {
            QVERIFY(!pendingKeys().contains(key));
            QCOMPARE(s.rejectedCount(), afterExecute.rejectedCount() + 1);
            QCOMPARE(s.rejected.last().command.key, key);
            QVERIFY(s.rejected.last().reason->startsWith(reason));
        }
        const auto stored = stored_outbox::decode(
            secrets->entries.value(MutationOutboxScope{server->url(), kManager}.storageKey()));
        QCOMPARE(stored.pending, s.pending);
        QCOMPARE(stored.rejected, s.rejected);
        for (const auto& r : server->requests())
            QVERIFY(str(r["path"]) != QLatin1String("/api/method/tavrin.elsewhere"));
    }

    // A command answered with an expired session stays queued for its user; the caller hears why.
    void expiredSessionKeepsTheCommandOfAnExecute()
    {
        signIn(kManager);
        script(kStartRoute, Json{{"status", 401}, {"body", j("{'exc_type':'AuthenticationError'}")}});
        QVERIFY_THROWS_EXCEPTION(AuthFailure, testing::await(production()->start(QStringLiteral("SO-2026-00031"))));
        const MutationOutboxScope scope{server->url(), kManager};
        QVERIFY(waitFor([&] { return !container->read(sessionProvider).value()->signedIn(); }));
        const OutboxSnapshot stored = stored_outbox::decode(secrets->entries.value(scope.storageKey()));
        QCOMPARE(stored.pendingCount(), 1);
        // Signed in again: the command goes out once the server has confirmed the new session.
        signIn(kManager);
        QVERIFY(waitFor([&] { return posts(kStartRoute).size() == 2 && outbox()->snapshot().isEmpty(); }));
        QCOMPARE(str(bodyOf(posts(kStartRoute)[1])["idempotency_key"]), stored.pending.first().key);
    }

    // An answer that arrives on a previous session's client does not send the queue of the session
    // signed in since: another user's, or the same user's new session (the old credentials' refusal
    // would sign the new one out).
    void lateAnswerOfThePreviousSessionSendsNothing_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("scriptedAnswer");
        // Key credentials stay valid after the sign-out, so the late answer succeeds on its own.
        QTest::newRow("another user") << kOwner << false;
        QTest::newRow("the same user again") << kManager << true;
    }
    void lateAnswerOfThePreviousSessionSendsNothing()
    {
        QFETCH(QString, first);
        QFETCH(bool, scriptedAnswer);
        signIn(first);
        auto oldClient = container->read(frappeClientProvider);
        Json rule{{"route", "GET /api/method/frappe.auth.get_logged_user"}, {"delayMs", 4000}};
        if (scriptedAnswer) {
            rule["status"] = 200;
            rule["body"] = j("{'message':'manager@tavrin.kz'}");
        }
        server->script(rule);
        bool answered = false;
        auto late = [&]() -> QCoro::Task<void> {
            co_await oldClient->callMethod(QStringLiteral("frappe.auth.get_logged_user"));
            answered = true;
        };
        const int whoAmIBefore = whoAmICount();
        auto task = late();
        // The delayed answer must belong to the old client's request, not to the new sign-in's check.
        QVERIFY(waitFor([&] { return whoAmICount() == whoAmIBefore + 1; }));
        signOut();
        signIn(kManager);
        dropNext(kStartRoute);
        expectQueued(production()->start(QStringLiteral("SO-2026-00031")));
        QVERIFY(waitFor([&] { return answered; }));
        testing::spin(300);
        QCOMPARE(posts(kStartRoute).size(), size_t(1));
        QCOMPARE(outbox()->snapshot().pendingCount(), 1);
        QVERIFY(container->read(sessionProvider).value()->signedIn());
    }

    // A flush under way when the owner changes stops and writes nothing into the new owner's outbox.
    void flushStopsWhenTheOwnerChanges()
    {
        signIn(kManager);
        dropNext(kStartRoute, 2);
        expectQueued(production()->start(QStringLiteral("SO-2026-00031")));
        expectQueued(production()->start(QStringLiteral("SO-2026-00035")));
        script(kStartRoute, Json{{"delayMs", 4000}});
        auto flush = outbox()->retryPending(container->read(frappeClientProvider));
        QVERIFY(waitFor([&] { return posts(kStartRoute).size() == 3; }));
        // A second flush meanwhile returns at once and sends nothing.
        testing::await(outbox()->retryPending(container->read(frappeClientProvider)), 2000);
        QVERIFY(outbox()->isFlushing());
        QCOMPARE(posts(kStartRoute).size(), size_t(3));
        signOut();
        signIn(kWorker);
        testing::await(std::move(flush));
        testing::spin(300);
        QCOMPARE(posts(kStartRoute).size(), size_t(3));  // the second command was not sent
        QVERIFY(outbox()->snapshot().isEmpty());
        QVERIFY(!secrets->entries.contains(MutationOutboxScope{server->url(), kWorker}.storageKey()));
        const auto stored = stored_outbox::decode(
            secrets->entries.value(MutationOutboxScope{server->url(), kManager}.storageKey()));
        QCOMPARE(stored.pendingCount(), 2);
    }

    // A parameter of the key's own name is replaced on the wire; what is stored stays as given.
    void keyParameterIsReplacedOnTheWire()
    {
        signIn(kManager);
        Json params = j("{'sales_order':'SO-2026-00031','idempotency_key':'mine'}");
        dropNext(kStartRoute);
        expectQueued(outbox()->execute(container->read(frappeClientProvider),
                                       QStringLiteral("tavrin_manufacturing.api.production.start_production"), params));
        const PendingMutation queued = outbox()->snapshot().pending.first();
        QVERIFY(queued.params == params);
        QCOMPARE(str(bodyOf(posts(kStartRoute)[0])["idempotency_key"]), queued.key);
        const auto stored = stored_outbox::decode(
            secrets->entries.value(MutationOutboxScope{server->url(), kManager}.storageKey()));
        QVERIFY(stored.pending.first().params == params);
        params["sales_order"] = "changed";  // the caller's value no longer reaches the command
        QCOMPARE(str(outbox()->snapshot().pending.first().params["sales_order"]), QStringLiteral("SO-2026-00031"));
    }

    void snapshotProviderFollowsTheOutbox()
    {
        signIn(kManager);
        QCOMPARE(container->read(mutationOutboxSnapshotProvider).value()->pendingCount(), 0);
        dropNext(kStartRoute);
        expectQueued(production()->start(QStringLiteral("SO-2026-00031")));
        QVERIFY(waitFor([&] { return container->read(mutationOutboxSnapshotProvider).value()->pendingCount() == 1; }));
        touchServer();
        QVERIFY(waitFor([&] { return container->read(mutationOutboxSnapshotProvider).value()->pendingCount() == 0; }));
    }

    void receivingCommandsSendTheirParameters()
    {
        signIn(kManager);
        auto receiving = container->read(receivingRepositoryProvider);
        const auto order = testing::await(receiving->order(QStringLiteral("MAT-MR-2026-00021"), std::nullopt));
        QVERIFY(order.purchaseOrder);
        const auto second = testing::await(receiving->order(QStringLiteral("MAT-MR-2026-00022"), QStringLiteral("ТОО «КазДСП»")));
        QVERIFY(second.purchaseOrder);
        const Json orders = posts(QStringLiteral("/api/method/tavrin_manufacturing.api.purchasing.create_purchase_order"));
        QCOMPARE(orders.size(), size_t(2));
        QCOMPARE(bodyOf(orders[0]).size(), size_t(2));  // no supplier member without a supplier
        QCOMPARE(str(bodyOf(orders[1])["supplier"]), QStringLiteral("ТОО «КазДСП»"));

        const auto receipt = testing::await(receiving->receive(*order.purchaseOrder));
        QVERIFY(receipt.purchaseReceipt);
        const auto nothing = testing::await(receiving->receive(*order.purchaseOrder));
        QCOMPARE(nothing.status, QStringLiteral("nothing_outstanding"));

        const auto delivery = testing::await(receiving->ship(QStringLiteral("SO-2026-00034")));
        QVERIFY(delivery.status == QLatin1String("created") || delivery.status == QLatin1String("nothing_shippable"));
        QCOMPARE(delivery.deliveryNote.has_value(), delivery.status == QLatin1String("created"));
        const auto held = testing::await(receiving->ship(QStringLiteral("SO-2026-00035")));
        QCOMPARE(held.status, QStringLiteral("blocked"));
        QVERIFY(outbox()->snapshot().isEmpty());
    }
};

TAVRIN_TEST_GUILESS_MAIN(OutboxTest)

}  // namespace outbox_test

#include "outbox_test.moc"
