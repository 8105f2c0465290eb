/*
 * Checks that preferences survive a reopen, that a damaged file is put aside so the program starts
 * with empty settings, and that a path which cannot be opened stops the start. Each test works in
 * a temporary directory of its own. Values are read back through a second `open` of the same path,
 * which proves that they came from the disk.
 */
#include "core/config/app_config.h"
#include "core/settings/preferences.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace preferences_test {

class PreferencesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsTextsAndListsAcrossOpens()
    {
        QTemporaryDir dir;
        // The subdirectory does not exist yet, so the preferences have to create it.
        const QString path = dir.filePath(QStringLiteral("tavrin-zazi/preferences.ini"));
        {
            auto prefs = Preferences::open(path);
            prefs->setString(QStringLiteral("settings.locale"), QStringLiteral("kk"));
            prefs->setStringList(QStringLiteral("search.recent.leads"), {QStringLiteral("стол"), QStringLiteral("шкаф")});
            // A list of one text must come back as a list and not as a plain text.
            prefs->setStringList(QStringLiteral("one"), {QStringLiteral("only")});
            // The first object is also gone before the second opens the file.
            prefs->sync();
        }
        auto again = Preferences::open(path);
        QCOMPARE(again->getString(QStringLiteral("settings.locale")).value(), QStringLiteral("kk"));
        QCOMPARE(again->getStringList(QStringLiteral("search.recent.leads")).value(),
                 QStringList({QStringLiteral("стол"), QStringLiteral("шкаф")}));
        QCOMPARE(again->getStringList(QStringLiteral("one")).value(), QStringList{QStringLiteral("only")});
        QVERIFY(!again->getString(QStringLiteral("missing")));
    }

    void damagedFileIsMovedAsideAndStartIsEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The second line is well formed, but its key must not be taken from a damaged file.
        QTest::newRow("unclosed section") << QByteArray("[general\nsettings.themeMode=dark\n");
        QTest::newRow("not text") << QByteArray("\xff\xfe");
        QTest::newRow("no key") << QByteArray("just text without equals\n");
    }
    void damagedFileIsMovedAsideAndStartIsEmpty()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        auto prefs = Preferences::open(path);
        QVERIFY(!prefs->contains(QStringLiteral("settings.themeMode")));
        // The end of the name varies, so the copy is found by pattern; `movedAside` must then give
        // the same full path.
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("preferences.ini.corrupt-*")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(prefs->movedAside(), std::optional<QString>(dir.filePath(aside.first())));
        prefs->setString(QStringLiteral("settings.themeMode"), QStringLiteral("light"));
        prefs->sync();
        const auto again = Preferences::open(path);
        QCOMPARE(again->getString(QStringLiteral("settings.themeMode")).value(), QStringLiteral("light"));
        QVERIFY(!again->movedAside());  // told once
    }

    void unopenableLocationStopsStart()
    {
        QTemporaryDir dir;
        // A plain file stands where a directory is needed, so nothing can be created below it,
        // whatever rights the user has.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(StateError, Preferences::open(dir.filePath(QStringLiteral("blocker/preferences.ini"))));
    }
};

TAVRIN_TEST_GUILESS_MAIN(PreferencesTest)

}  // namespace preferences_test

#include "preferences_test.moc"
