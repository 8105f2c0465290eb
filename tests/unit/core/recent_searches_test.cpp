/*
 * Drives a per-scope list of recent search queries through the dependency container and checks
 * both the list it returns and what lands in the preferences store. Queries go in through the
 * notifier's record, come back through a read of the same provider, and are persisted under
 * "search.recent." followed by the scope. Each test builds its own Fixture, whose preferences
 * object is also handed to the container, so a test can look at or replace the stored value
 * directly. The last test reaches the same history from QML, through a container attached to the
 * engine.
 */
#include "core/config/config_providers.h"
#include "core/di/container.h"
#include "core/di/qml_bridge.h"
#include "core/search/recent_searches.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace recent_searches_test {

using namespace di;

namespace {

// A container over a private preferences file, as the app opens it.
struct Fixture {
    // Members are initialised in declaration order, so the temporary config home is in place
    // before defaultPath() is evaluated for the next member. It is also destroyed last, after the
    // container and the preferences.
    testing::TempConfigHome home;
    std::shared_ptr<Preferences> preferences = Preferences::open(Preferences::defaultPath());
    Container container;
    // The container shares this very object, so whatever a notifier writes can be checked through
    // preferences without reopening the file.
    Fixture() { container.overrideWithValue(sharedPreferencesProvider, preferences); }

    QStringList history(const QString& scope = QStringLiteral("leads"))
    {
        return container.read(recentSearchesProvider(scope));
    }
    void record(const QString& query, const QString& scope = QStringLiteral("leads"))
    {
        container.notifier(recentSearchesProvider(scope))->record(query);
    }
};

}  // namespace

class RecentSearchesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest pairs this with recordsNewestFirst by the _data suffix and runs that slot once per
    // row, each time with a fresh Fixture.
    void recordsNewestFirst_data()
    {
        QTest::addColumn<QStringList>("queries");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("newest first") << QStringList{"стол", "шкаф"} << QStringList{"шкаф", "стол"};
        // The third query matches the first except for case, so the old entry goes and the new
        // spelling takes the front: two entries, not three.
        QTest::newRow("case variant keeps one entry, the new spelling")
            << QStringList{"Стол", "шкаф", "стол"} << QStringList{"стол", "шкаф"};
        // The list holds at most five, so recording a6 pushes out a1.
        QTest::newRow("sixth entry drops the oldest")
            << QStringList{"a1", "a2", "a3", "a4", "a5", "a6"} << QStringList{"a6", "a5", "a4", "a3", "a2"};
        QTest::newRow("earlier entry moves to the top")
            << QStringList{"a1", "a2", "a3", "a1"} << QStringList{"a1", "a3", "a2"};
        // Length is judged after trimming: " x " comes down to one letter and the blanks to none,
        // so all four fall short of the two-letter minimum.
        QTest::newRow("one character and blanks are ignored")
            << QStringList{"к", "   ", "", " x "} << QStringList{};
        QTest::newRow("two letters trimmed") << QStringList{"  ab  "} << QStringList{"ab"};
        // One letter written as a base and a combining mark is still one letter.
        QTest::newRow("decomposed letter") << QStringList{QStringLiteral("и\u0306")} << QStringList{};
    }
    void recordsNewestFirst()
    {
        QFETCH(QStringList, queries);
        QFETCH(QStringList, expected);
        Fixture f;
        for (const QString& q : queries)
            f.record(q);
        QCOMPARE(f.history(), expected);
        // Stored as shown, and read back by a later run.
        f.preferences->sync();
        Container later;
        // A second store opened on the same path stands for the next run, which is why the sync
        // has to come first.
        later.overrideWithValue(sharedPreferencesProvider, Preferences::open(Preferences::defaultPath()));
        QCOMPARE(later.read(recentSearchesProvider(QStringLiteral("leads"))), expected);
        // An empty expectation means the key is absent altogether, not present with an empty list.
        QCOMPARE(f.preferences->contains(QStringLiteral("search.recent.leads")), !expected.isEmpty());
    }

    void reRecordingTheNewestEntryWritesNothing()
    {
        Fixture f;
        f.record(QStringLiteral("стол"));
        // Whatever is stored now stays unless the history is written again.
        f.preferences->setStringList(QStringLiteral("search.recent.leads"), {QStringLiteral("marker")});
        int changes = 0;
        // Subscribed after the first record, so that change is not counted.
        auto sub = f.container.listen(recentSearchesProvider(QStringLiteral("leads")), [&](auto, auto) { ++changes; });
        // Trimming gives exactly the newest entry, so listeners hear nothing and the marker is not
        // overwritten.
        f.record(QStringLiteral("  стол "));
        QCOMPARE(changes, 0);
        QCOMPARE(f.preferences->getStringList(QStringLiteral("search.recent.leads")), QStringList{"marker"});
        // Another spelling is a change.
        f.record(QStringLiteral("Стол"));
        QCOMPARE(changes, 1);
        // The marker is gone and not merged in: the write comes from the list held in memory, not
        // from a fresh read of the store.
        QCOMPARE(f.preferences->getStringList(QStringLiteral("search.recent.leads")), QStringList{"Стол"});
    }

    void scopesAreSeparate()
    {
        Fixture f;
        f.record(QStringLiteral("Алматы"), QStringLiteral("leads"));
        f.record(QStringLiteral("ДСП"), QStringLiteral("materials"));
        QCOMPARE(f.history(QStringLiteral("leads")), QStringList{"Алматы"});
        QCOMPARE(f.history(QStringLiteral("materials")), QStringList{"ДСП"});
        QCOMPARE(f.preferences->getStringList(QStringLiteral("search.recent.materials")), QStringList{"ДСП"});
    }

    void clearRemovesTheKey()
    {
        Fixture f;
        f.record(QStringLiteral("стол"));
        f.container.notifier(recentSearchesProvider(QStringLiteral("leads")))->clear();
        QVERIFY(f.history().isEmpty());
        QVERIFY(!f.preferences->contains(QStringLiteral("search.recent.leads")));
        // An empty history writes nothing on clear.
        f.preferences->setStringList(QStringLiteral("search.recent.leads"), {QStringLiteral("marker")});
        // The list in memory is already empty, so clear leaves the store alone and the marker put
        // there behind its back survives.
        f.container.notifier(recentSearchesProvider(QStringLiteral("leads")))->clear();
        QVERIFY(f.preferences->contains(QStringLiteral("search.recent.leads")));
    }

    void storedListIsReadAtFirstUse()
    {
        Fixture f;
        // Must be stored before the first read of this scope, because the list is loaded then.
        // Seven stored entries are cut to the first five.
        f.preferences->setStringList(QStringLiteral("search.recent.deals"),
                                     {"d1", "d2", "d3", "d4", "d5", "d6", "d7"});
        QCOMPARE(f.history(QStringLiteral("deals")), (QStringList{"d1", "d2", "d3", "d4", "d5"}));
        // The limit holds for a loaded list too: d9 goes in front and d5 drops out.
        f.record(QStringLiteral("d9"), QStringLiteral("deals"));
        QCOMPARE(f.history(QStringLiteral("deals")), (QStringList{"d9", "d1", "d2", "d3", "d4"}));
    }

    void searchFieldSeesItsScopesHistory()
    {
        Fixture f;
        f.record(QStringLiteral("шкаф"), QStringLiteral("deals"));
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        // Attached before the component is created, so that the QML object can find its history
        // through the engine.
        di::attachContainer(&engine, &f.container);
        QQmlComponent component(&engine);
        component.setData("import Tavrin\nRecentSearches { scope: \"deals\" }", QUrl(QStringLiteral("qrc:/test/H.qml")));
        // The caller owns what create() returns. Being declared after the engine and the fixture,
        // the object is destroyed before both.
        std::unique_ptr<QObject> history(component.create());
        QVERIFY2(history, qPrintable(component.errorString()));
        QCOMPARE(history->property("entries").toStringList(), QStringList{"шкаф"});

        // The object is known here only as a QObject, so the signal is named by string and the
        // methods are called by name.
        QSignalSpy changed(history.get(), SIGNAL(entriesChanged()));
        QVERIFY(QMetaObject::invokeMethod(history.get(), "record", Q_ARG(QString, QStringLiteral(" Стол "))));
        QCOMPARE(history->property("entries").toStringList(), (QStringList{"Стол", "шкаф"}));
        QCOMPARE(f.history(QStringLiteral("deals")), (QStringList{"Стол", "шкаф"}));
        QCOMPARE(changed.size(), 1);

        // Another list's history; none without a scope.
        history->setProperty("scope", QStringLiteral("leads"));
        QVERIFY(history->property("entries").toStringList().isEmpty());
        history->setProperty("scope", QString());
        // With an empty scope the query is dropped; the check on "leads" shows that it did not
        // slip into the scope selected before.
        QVERIFY(QMetaObject::invokeMethod(history.get(), "record", Q_ARG(QString, QStringLiteral("ДСП"))));
        QVERIFY(history->property("entries").toStringList().isEmpty());
        QVERIFY(f.history(QStringLiteral("leads")).isEmpty());

        // Switching away did not discard the two "deals" entries, so this clear has something to
        // remove and takes the stored key with it.
        history->setProperty("scope", QStringLiteral("deals"));
        QVERIFY(QMetaObject::invokeMethod(history.get(), "clear"));
        QVERIFY(history->property("entries").toStringList().isEmpty());
        QVERIFY(!f.preferences->contains(QStringLiteral("search.recent.deals")));
    }
};

TAVRIN_TEST_GUILESS_MAIN(RecentSearchesTest)

}  // namespace recent_searches_test

#include "recent_searches_test.moc"
