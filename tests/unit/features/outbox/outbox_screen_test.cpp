// The command queue screen: what it shows of a snapshot, and the screen itself in the root view.

#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"
#include "core/api/http_client.h"
#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"
#include "core/presentation/failure_text.h"
#include "core/design/app_fonts.h"
#include "core/di/qml_bridge.h"
#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"
#include "core/outbox/outbox_providers.h"
#include "core/platform/desktop_platform.h"
#include "features/outbox/presentation/outbox_view_model.h"
#include "l10n/app_localizations.h"
#include "support/fake_desktop_settings.h"
#include "support/fake_session.h"
#include "support/root_view.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <qcoro/qcorotimer.h>

namespace outbox_screen_test {

namespace {

// Turns single-quoted fixture text into JSON. The copy taken by value is what gets edited, and an
// apostrophe inside a value would become a quote and break the parse.
Json params(QString text)
{
    return Json::parse(text.replace(u'\'', u'"').toStdString());
}
const QString start = QStringLiteral("tavrin_manufacturing.api.production.start_production");
const QString complete = QStringLiteral("tavrin_manufacturing.api.production.complete_operation");

// Builds a queued command straight from its parts, without an outbox. The key matters to the
// screen test, where a refused row's object name ends in it.
PendingMutation command(const QString& key, const QString& path, const QString& json)
{
    return PendingMutation{key, path, params(json)};
}

}  // namespace

// Most tests here build an OutboxSnapshot by hand and check the OutboxScreenContent made from it,
// with no window. The last one loads the root view and drives the real screen, first from an
// outbox with queued commands, then from snapshots put into the provider.
class OutboxScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots. The style has to be chosen before any QML
    // that imports Qt Quick Controls is loaded, since it can't be changed afterwards.
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        registerAppFonts();
    }

    void emptySnapshot()
    {
        const auto c = OutboxScreenContent::of({}, *lookupAppLocalizations(QStringLiteral("en")));
        QVERIFY(c.empty);
        QVERIFY(!c.showsSendNow);
        QVERIFY(c.pendingTitle.isEmpty());
        QVERIFY(c.refusedTitle.isEmpty());
        QVERIFY(c.unreadableTitle.isEmpty());
    }

    // A queue restored in part is not "all sent": the screen says what was lost, in each language.
    void partOfTheQueueUnreadable()
    {
        OutboxSnapshot snapshot;
        // Only the flag is set and no command is added, so the content is still empty while also
        // carrying the unreadable title. The two states are independent, and a view that looked at
        // empty alone would miss the loss.
        snapshot.unreadablePart = true;
        const auto en = OutboxScreenContent::of(snapshot, *lookupAppLocalizations(QStringLiteral("en")));
        QVERIFY(en.empty);
        QCOMPARE(en.unreadableTitle, QStringLiteral("Part of the queue could not be read"));
        QVERIFY(en.unreadableMessage.contains(QStringLiteral("kept aside")));
        const auto ru = OutboxScreenContent::of(snapshot, *lookupAppLocalizations(QStringLiteral("ru")));
        QCOMPARE(ru.unreadableTitle, QStringLiteral("Часть очереди не удалось прочитать"));
    }

    void waitingCommandsInQueueOrder()
    {
        OutboxSnapshot s;
        // The parameters match those of the command description tests, so the titles and details
        // checked below show that the content takes its words from the same descriptions.
        s.pending = {command("k1", start, "{'sales_order': 'SO-1'}"),
                     command("k2", complete, "{'operation': 'OP-1', 'work_order': 'WO-9', 'qty': 5.0, 'scrap_qty': 0}")};
        const auto c = OutboxScreenContent::of(s, *lookupAppLocalizations(QStringLiteral("en")));
        QVERIFY(!c.empty);
        QVERIFY(c.showsSendNow);
        QCOMPARE(c.pendingTitle, QStringLiteral("Waiting to send (2)"));
        QCOMPARE(c.pending.size(), 2);
        // Positions count from 1, not from the list index: pending[0] has position 1 and
        // pending[1] has position 2.
        QCOMPARE(c.pending[0].position, 1);
        QCOMPARE(c.pending[0].info.title, QStringLiteral("Start production for SO-1"));
        QCOMPARE(c.pending[1].position, 2);
        QCOMPARE(c.pending[1].info.title, QStringLiteral("Operation: OP-1"));
        QCOMPARE(c.pending[1].info.details, (QStringList{"Work order: WO-9", "Completed: 5.0"}));
    }

    void refusedCommands_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("removeAll");
        // The removal of all commands at once is offered from two refused commands on; with one,
        // the flag stays false.
        QTest::newRow("one") << 1 << "Refused (1)" << false;
        QTest::newRow("two") << 2 << "Refused (2)" << true;
    }
    void refusedCommands()
    {
        QFETCH(int, count);
        QFETCH(QString, title);
        QFETCH(bool, removeAll);
        OutboxSnapshot s;
        // The first command (r0) has no reason and the second (r1) has one, so the row with count
        // 1 covers the general words alone and the row with count 2 covers both cases.
        for (int i = 0; i < count; ++i)
            s.rejected.append(RejectedMutation{command(QStringLiteral("r%1").arg(i), QStringLiteral("x.y"), "{}"),
                                               i == 0 ? std::optional<QString>() : std::optional<QString>(QStringLiteral("Stock is short"))});
        const auto c = OutboxScreenContent::of(s, *lookupAppLocalizations(QStringLiteral("en")));
        // Nothing is pending in this snapshot, and refused commands alone do not bring up the send
        // button.
        QVERIFY(!c.showsSendNow);
        QCOMPARE(c.refusedTitle, title);
        QCOMPARE(c.showsRemoveAll, removeAll);
        QCOMPARE(c.refused[0].info.title, QStringLiteral("Command: x.y"));
        QCOMPARE(c.refused[0].reason, QStringLiteral("A queued command was refused: Something went wrong."));
        if (count > 1)
            QCOMPARE(c.refused[1].reason, QStringLiteral("A queued command was refused: Stock is short"));
    }

    // The outbox's own reasons are stored in English (queues of earlier runs hold them so); the
    // screen, and a notice of the failure a command's caller hears, say them in the active
    // language. The server's words stay as they are.
    void theOutboxsOwnReasonsInTheActiveLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // These texts are the stored form, and the rows expect a translation for exactly this
        // wording. If the outbox's own sentence changes, the text here has to change with it.
        const QString unconfirmed = QStringLiteral(
            "The server's answer did not confirm this command. Check whether it was done before you repeat it.");
        const QString redirected = QStringLiteral(
            "The server sent this command to another address, so it was not done. Check the server address.");
        QTest::newRow("unconfirmed, en") << "en" << unconfirmed << unconfirmed;
        QTest::newRow("unconfirmed, ru")
            << "ru" << unconfirmed
            << "Ответ сервера не подтвердил эту команду. Прежде чем повторять её, проверьте, не выполнена ли она.";
        QTest::newRow("unconfirmed, kk")
            << "kk" << unconfirmed
            << "Сервердің жауабы бұл команданы растамады. Қайталамас бұрын оның орындалған-орындалмағанын тексеріңіз.";
        QTest::newRow("redirected, ru")
            << "ru" << redirected
            << "Сервер перенаправил эту команду на другой адрес, поэтому она не выполнена. Проверьте адрес сервера.";
        // A reason that is not one of the outbox's own sentences passes through unchanged, even
        // when the language is Russian.
        QTest::newRow("the server's words, ru") << "ru" << "Stock is short" << "Stock is short";
    }
    void theOutboxsOwnReasonsInTheActiveLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const auto l10n = lookupAppLocalizations(language);
        OutboxSnapshot s;
        // The same stored text is checked on two paths: as the reason of a refused command, where
        // it is set into the outboxRefusedReason sentence, and as the message of a ServerFailure,
        // where it stands alone.
        s.rejected.append(RejectedMutation{command(QStringLiteral("r0"), start, "{'sales_order': 'SO-1'}"), stored});
        const auto c = OutboxScreenContent::of(s, *l10n);
        QCOMPARE(c.refused[0].reason, l10n->format(QStringLiteral("outboxRefusedReason"), {{QStringLiteral("reason"), shown}}));
        QCOMPARE(errorMessageOf(std::make_exception_ptr(ServerFailure(stored)), *l10n), shown);
    }

    void screenShowsTheQueueAndEmptiesInPlace()
    {
        // Declared first, so it exists before the default preferences path is asked for and is
        // destroyed last, after the container and the engine that use what was set up under it.
        testing::TempConfigHome home;
        di::Container container;
        // The overrides are put in place before the root view is loaded, so that the view reads
        // the test's preferences, configuration, session and outbox from the start.
        container.overrideWithValue(sharedPreferencesProvider, Preferences::open(Preferences::defaultPath()));
        container.overrideWithValue(appConfigProvider, AppConfig{QStringLiteral("http://127.0.0.1:9"), QStringLiteral("dev")});
        testing::fixDesktop(container, QStringLiteral("en_US"), Brightness::Light);
        testing::restoreSession(container, Session{QStringLiteral("http://127.0.0.1:9"),
                                                   AuthCredentials(SessionCredentials{QStringLiteral("u"), QStringLiteral("sid")})});
        // The test keeps its own pointer to the outbox it gives the container. Commands executed
        // on it directly below are therefore the ones the screen shows.
        auto outbox = MutationOutbox::create();
        container.overrideWithValue(mutationOutboxProvider, outbox);

        // Two commands that cannot reach the server stay queued.
        auto client = std::make_shared<FrappeClient>(HttpClient::create({QStringLiteral("http://127.0.0.1:9")}));
        for (const auto& [path, json] : {std::pair{start, QStringLiteral("{'sales_order': 'SO-1'}")},
                                         std::pair{complete, QStringLiteral("{'operation': 'OP-1', 'work_order': 'WO-9', 'qty': 5.0, 'scrap_qty': 0}")}}) {
            // Being queued is reported by an exception: execute() is expected to end in
            // MutationQueued, which is swallowed here. A normal return means the command went
            // through and fails the test, and any other exception is not caught.
            try {
                testing::await(outbox->execute(client, path, params(json)));
                QFAIL("the command was sent");
            } catch (const MutationQueued&) {
            }
        }
        // Confirms the starting point before the interface is involved, so a wrong count on the
        // screen can't be blamed on the queueing.
        QCOMPARE(outbox->snapshot().pendingCount(), 2);

        // Declared after the container, so the engine and the items it made are destroyed before
        // the container they read from.
        QQmlApplicationEngine engine;
        auto* window = testing::loadRootView(engine, container);
        QVERIFY(window);
        window->resize(600, 900);
        Router* router = container.read(routerProvider).get();
        // The start has to settle on its first page before the queue screen is pushed. The longer
        // timeout leaves room for loading the whole root view.
        QTRY_COMPARE_WITH_TIMEOUT(router->location(), QStringLiteral("/chat"), 10000);
        router->push(QStringLiteral("/outbox"));

        // Searches the item tree anew on each call, so that the QTRY macros, which repeat their
        // expression, see items created or removed in the meantime.
        auto find = [&](const QString& name) { return testing::itemNamed(window->contentItem(), name, true); };
        auto texts = [](QQuickItem* from) { return testing::shownTexts(from); };
        QTRY_VERIFY(find(QStringLiteral("OutboxScreen")));
        QQuickItem* screen = find(QStringLiteral("OutboxScreen"));
        // Waits for the second pending row, the last of the two, before the texts are collected;
        // reading them earlier could catch a list that is only partly built.
        QTRY_VERIFY(find(QStringLiteral("outboxPending2")));
        const QStringList shown = texts(screen);
        for (const QString& expected : {QStringLiteral("Command Queue"), QStringLiteral("Send now"),
                                        QStringLiteral("Waiting to send (2)"), QStringLiteral("Start production for SO-1"),
                                        QStringLiteral("Operation: OP-1"), QStringLiteral("Work order: WO-9"),
                                        QStringLiteral("Completed: 5.0"), QStringLiteral("1"), QStringLiteral("2")})
            QVERIFY2(shown.contains(expected), qPrintable(expected));
        // The scrap of 0 must leave no line. Joining the texts first turns this into a substring
        // search, so "Scrap: 0" would be found too, whereas contains() on the list matches whole
        // entries only.
        QVERIFY(!shown.join(u'|').contains(QStringLiteral("Scrap")));
        // Pictures are saved only when this variable names a directory. The waits before each grab
        // give the window time to settle and cost nothing in an ordinary run.
        const QString dir = qEnvironmentVariable("TAVRIN_GRAB_DIR");
        if (!dir.isEmpty()) {
            QTest::qWait(600);
            window->grabWindow().save(dir + QStringLiteral("/outbox-600-light-en.png"));
        }

        // Nothing left: the empty view, and the screen stays open.
        // Refused commands: "Remove all" from two on, the reason or the general words.
        OutboxSnapshot refused;
        refused.rejected = {RejectedMutation{command(QStringLiteral("r1"), QStringLiteral("x.y"), "{}"), std::nullopt},
                            RejectedMutation{command(QStringLiteral("r2"), start, "{'sales_order': 'SO-2'}"),
                                             QStringLiteral("Sales order SO-2 is cancelled")}};
        auto& snapshots = *container.notifier(mutationOutboxSnapshotProvider);
        // The snapshot is replaced in the provider directly, so no server has to refuse anything.
        // It holds no pending commands, which is why the send button must be gone below.
        snapshots.setState(di::AsyncValue<OutboxSnapshot>::data(refused));
        // A refused row is named by its command's key. Waiting for r2, the second of the two,
        // means the list has been updated before its texts are read.
        QTRY_VERIFY(find(QStringLiteral("outboxRefused_r2")));
        QStringList refusedTexts = texts(find(QStringLiteral("OutboxScreen")));
        for (const QString& expected :
             {QStringLiteral("Refused (2)"), QStringLiteral("Remove all"), QStringLiteral("Command: x.y"),
              QStringLiteral("A queued command was refused: Something went wrong."),
              QStringLiteral("A queued command was refused: Sales order SO-2 is cancelled"),
              QStringLiteral("Got it, remove")})
            QVERIFY2(refusedTexts.contains(expected), qPrintable(expected));
        QVERIFY(!refusedTexts.contains(QStringLiteral("Send now")));
        if (!dir.isEmpty()) {
            QTest::qWait(600);
            window->grabWindow().save(dir + QStringLiteral("/outbox-600-light-en-refused.png"));
        }
        // Takes away r1 and leaves r2, which brings the count from 2 to 1: the title must follow
        // and the button for removing all must go.
        refused.rejected.removeFirst();
        snapshots.setState(di::AsyncValue<OutboxSnapshot>::data(refused));
        // Waits for the row to disappear, since the texts are read once right after and would
        // otherwise still include the old title.
        QTRY_VERIFY(!find(QStringLiteral("outboxRefused_r1")));
        refusedTexts = texts(find(QStringLiteral("OutboxScreen")));
        QVERIFY(refusedTexts.contains(QStringLiteral("Refused (1)")));
        QVERIFY(!refusedTexts.contains(QStringLiteral("Remove all")));

        // A default snapshot has neither pending nor refused commands and no unreadable part,
        // which is the state that shows the empty view.
        snapshots.setState(di::AsyncValue<OutboxSnapshot>::data(OutboxSnapshot{}));
        QTRY_VERIFY(find(QStringLiteral("outboxEmpty")));
        // Running out of commands must not navigate away: the route is still the one pushed above.
        QCOMPARE(router->location(), QStringLiteral("/outbox"));
        const QStringList emptyTexts = texts(find(QStringLiteral("OutboxScreen")));
        QVERIFY(emptyTexts.contains(QStringLiteral("All commands sent")));
        QVERIFY(emptyTexts.contains(
            QStringLiteral("There are no pending or refused commands. When offline, new actions will wait here.")));
        QVERIFY(!emptyTexts.contains(QStringLiteral("Send now")));
        if (!dir.isEmpty()) {
            QTest::qWait(700);
            window->grabWindow().save(dir + QStringLiteral("/outbox-600-light-en-empty.png"));
        }
    }
};

TAVRIN_TEST_MAIN(OutboxScreenTest)

}  // namespace outbox_screen_test

#include "outbox_screen_test.moc"
