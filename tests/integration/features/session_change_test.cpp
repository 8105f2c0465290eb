// Against the stand-in: what one session read is never shown under the next one (another user, or the
// same user on another server), while the new session's own read is still on its way: the lead, deal
// and customer pages, a customer's deals, the dashboard and the assistant's context card. And the
// assistant's info, failed at the start, is asked again at a later message.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/config/config_providers.h"
#include "core/outbox/outbox_providers.h"
#include "core/time/clock.h"
#include "features/assistant/application/assistant_turns.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/assistant_info.h"
#include "features/assistant/presentation/chat_view_model.h"
#include "features/assistant/presentation/message_views.h"
#include "features/customers/application/customer_detail.h"
#include "features/dashboard/application/dashboard_controller.h"
#include "features/deals/application/deals_controller.h"
#include "features/leads/application/leads_controller.h"
#include "support/fake_session.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace session_change_test {

namespace {

const QString owner = QStringLiteral("owner@tavrin.kz");
const QString manager = QStringLiteral("manager@tavrin.kz");
const QString leadName = QStringLiteral("CRM-LEAD-2026-00105");
const QString dealName = QStringLiteral("CRM-DEAL-2026-00001");
const QString customerName = QStringLiteral("ТОО «Евразия Девелопмент»");
const QString infoPath = QStringLiteral("/api/method/tavrin_ai.tavrin_ai.chat.info");

int requestsTo(testing::DevServer& server, const QString& path)
{
    int count = 0;
    for (const Json& entry : server.requests())
        count += QString::fromStdString(entry["path"].get<std::string>()) == path ? 1 : 0;
    return count;
}

// One of the reads a screen shows: whether its value (kept or new) is there, and what to delay so that
// the next session's read is still running when the screen looks.
struct Read {
    QString delayRoute;
    std::function<di::Subscription(di::Container&)> listen;
    std::function<bool(di::Container&)> shows;
};

template <class P>
Read readOf(const P& provider, const QString& delayRoute)
{
    const P* p = &provider;
    return Read{delayRoute, [p](di::Container& c) { return c.listen(*p, [](const auto&, const auto&) {}); },
                [p](di::Container& c) { return c.read(*p).value().has_value(); }};
}

Read readNamed(const QString& which)
{
    const QString resource = QStringLiteral("GET /api/resource/");
    if (which == QLatin1String("lead"))
        return readOf(leadDetailProvider(leadName), resource + "CRM%20Lead/*");
    if (which == QLatin1String("deal"))
        return readOf(dealDetailProvider(dealName), resource + "CRM%20Deal/*");
    if (which == QLatin1String("customer"))
        return readOf(customerDetailProvider(customerName), resource + "CRM%20Organization/*");
    if (which == QLatin1String("customer deals"))
        return readOf(customerDealsProvider(customerName), resource + "CRM%20Deal*");
    return readOf(dashboardControllerProvider, QStringLiteral("/api/method/tavrin_ai.tavrin_ai.dashboard.get_summary"));
}

Session sessionOn(const QString& server, const QString& user)
{
    return Session{server, AuthCredentials(SessionCredentials{user, testing::demoSid(server, user)})};
}

// A container signed in as `session`, with private preferences.
struct Fixture {
    testing::TempConfigHome home;
    di::Container container{retryPolicy};

    explicit Fixture(const Session& session)
    {
        container.overrideWithValue(appConfigProvider, AppConfig{session.serverUrl, QStringLiteral("dev")});
        container.overrideWithValue(mutationOutboxProvider, MutationOutbox::create());
        container.overrideWithValue(sharedPreferencesProvider, Preferences::open(home.path() + "/prefs.ini"));
        testing::restoreSession(container, session);
        testing::await(container.future(sessionProvider));
    }
    void become(const Session& session)
    {
        container.notifier(sessionProvider)->setState(di::AsyncValue<Session>::data(session));
    }
};

}  // namespace

class SessionChangeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<testing::DevServer>();
        m_other = std::make_unique<testing::DevServer>();
    }
    void init()
    {
        m_server->reset();
        m_other->reset();
    }

    void aPreviousSessionsReadIsNeverShown_data();
    void aPreviousSessionsReadIsNeverShown();
    void theContextCardShowsNoFigureOfThePreviousSession_data();
    void theContextCardShowsNoFigureOfThePreviousSession();
    void aFailedInfoIsAskedAgainAtTheNextMessage();

private:
    std::unique_ptr<testing::DevServer> m_server;
    std::unique_ptr<testing::DevServer> m_other;
};

void SessionChangeTest::aPreviousSessionsReadIsNeverShown_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("anotherServer");
    for (const char* read : {"lead", "deal", "customer", "customer deals", "dashboard"}) {
        QTest::addRow("%s, another user", read) << QString::fromUtf8(read) << false;
        QTest::addRow("%s, another server", read) << QString::fromUtf8(read) << true;
    }
}

// The owner opens the page and leaves it; the next session opens it while its own read is slow: the
// page has nothing to show until that read answers, and what it shows then is the new session's.
void SessionChangeTest::aPreviousSessionsReadIsNeverShown()
{
    QFETCH(QString, read);
    QFETCH(bool, anotherServer);
    const Read r = readNamed(read);
    Fixture f(sessionOn(m_server->url(), owner));
    {
        auto page = r.listen(f.container);
        QVERIFY(testing::waitFor([&] { return r.shows(f.container); }));
    }
    testing::DevServer& next = anotherServer ? *m_other : *m_server;
    const Session nextSession = sessionOn(next.url(), anotherServer ? owner : manager);
    next.script(Json{{"route", r.delayRoute.toStdString()}, {"delayMs", 1500}, {"times", 0}});
    f.become(Session{m_server->url(), std::nullopt});
    f.become(nextSession);

    auto page = r.listen(f.container);
    QVERIFY(!r.shows(f.container));
    testing::spin(300);
    QVERIFY(!r.shows(f.container));
    QVERIFY(testing::waitFor([&] { return r.shows(f.container); }, 15000));
    const Json last = next.requests().back();
    QCOMPARE(QString::fromStdString(last["headers"]["cookie"].get<std::string>()),
             "sid=" + nextSession.credentials->session()->sid);
}

void SessionChangeTest::theContextCardShowsNoFigureOfThePreviousSession_data()
{
    QTest::addColumn<bool>("openedAfter");
    QTest::newRow("card left open") << false;
    QTest::newRow("card opened by the next user") << true;
}

void SessionChangeTest::theContextCardShowsNoFigureOfThePreviousSession()
{
    QFETCH(bool, openedAfter);
    Fixture f(sessionOn(m_server->url(), owner));
    auto first = std::make_unique<ContextCardViewModel>();
    first->setKind(QStringLiteral("tasks"));
    first->attach(&f.container);
    QVERIFY(testing::waitFor([&] { return first->count().isValid(); }));
    if (openedAfter)
        first.reset();

    m_server->script(Json{{"route", "/api/method/tavrin_ai.tavrin_ai.dashboard.get_summary"}, {"delayMs", 1500}});
    f.become(sessionOn(m_server->url(), manager));
    ContextCardViewModel second;
    second.setKind(QStringLiteral("tasks"));
    ContextCardViewModel& card = openedAfter ? second : *first;
    if (openedAfter)
        second.attach(&f.container);
    QVERIFY(!card.count().isValid());
    testing::spin(300);
    QVERIFY(!card.count().isValid());
    // The manager's own figure, once read (the stand-in seeds 2 open tasks for the manager, 3 for the owner).
    QVERIFY(testing::waitFor([&] { return card.count().isValid(); }, 15000));
    QCOMPARE(card.count().toInt(), 2);
}

// Started while the assistant was out of reach, the session runs on the local assistant; a message
// sent at least 30 s after the last try asks again, and the subtitle follows the answer.
void SessionChangeTest::aFailedInfoIsAskedAgainAtTheNextMessage()
{
    Fixture f(sessionOn(m_server->url(), owner));
    QDateTime now = QDateTime::currentDateTime();
    f.container.overrideWith(clockProvider, [&now](di::Ref) {
        return Clock([&now] {
            now = now.addMSecs(1);
            return now;
        });
    });
    m_server->script(Json{{"route", ("GET " + infoPath).toStdString()}, {"status", 503}, {"times", 0}});
    ChatViewModel chat;
    chat.attach(&f.container);

    testing::await(sendMessage(f.container, QStringLiteral("What is overdue?")));
    QVERIFY(!chat.remote());
    const int tries = requestsTo(*m_server, infoPath);
    QVERIFY(tries >= 1);
    QVERIFY(f.container.read(assistantInfoProvider).hasError());

    // The assistant is back; within 30 s of the last try nothing is asked.
    m_server->clearScripts();
    now = now.addSecs(20);
    testing::await(sendMessage(f.container, QStringLiteral("And today?")));
    QCOMPARE(requestsTo(*m_server, infoPath), tries);
    QVERIFY(!chat.remote());

    now = now.addSecs(11);
    auto ended = std::make_shared<bool>(false);
    [](QCoro::Task<void> turn, std::shared_ptr<bool> ended) -> QCoro::Task<void> {
        try {
            co_await std::move(turn);
        } catch (...) {
        }
        *ended = true;
    }(sendMessage(f.container, QStringLiteral("And tomorrow?")), ended);
    QVERIFY(testing::waitFor([&] { return chat.remote(); }));
    QCOMPARE(requestsTo(*m_server, infoPath), tries + 1);
    QCOMPARE(f.container.read(assistantIsRemoteProvider), true);
    // The turn itself goes to the server's assistant over the realtime channel.
    QVERIFY(testing::waitFor([&] { return *ended; }, 20000));
    QVERIFY(requestsTo(*m_server, QStringLiteral("/api/method/tavrin_ai.tavrin_ai.chat.send")) == 1);
}

TAVRIN_TEST_MAIN(SessionChangeTest)

}  // namespace session_change_test

#include "session_change_test.moc"
