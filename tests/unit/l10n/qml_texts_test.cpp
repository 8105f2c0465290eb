// The QML singleton L follows the active language: every binding that reads it changes at once.

#include "core/config/config_providers.h"
#include "core/di/qml_bridge.h"
#include "core/platform/desktop_platform.h"
#include "core/settings/settings_controller.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace qml_texts_test {

namespace {

// Each property reads L in a different way: as a member, by a key in brackets, through a call with
// a named argument or a bare number, and through fmt with the key as text. The tests read them
// back by these names, so a renamed property must change there too.
const char* kComponent = R"QML(
import QtQuick
import Tavrin
Item {
    property int count: 5
    property string back: L.navigationBack
    property string backKey: "navigationBack"
    property string backByName: L[backKey]
    property string pending: L.outboxPending({count: count})
    property string pendingByKey: L.fmt("outboxPending", {count: count})
    property string pendingShort: L.outboxPending(count)
    property string money: L.formatMoney(12500)
    property string language: L.language
    property alias settings: settingsModel
    AppSettingsViewModel { id: settingsModel }
}
)QML";

// Members are destroyed in reverse order: the item goes before the engine that runs its bindings,
// the engine before the container attached to it, and the temporary home last. Keep this order
// when adding a member.
struct Fixture {
    testing::TempConfigHome home;
    di::Container container;
    QQmlEngine engine;
    std::unique_ptr<QObject> item;

    // With attach false the container still gets its overrides, but the engine is never joined to
    // it.
    explicit Fixture(const QString& deviceLocale, bool attach = true)
    {
        // Both overrides and the attachment come before create(), because the bindings are first
        // evaluated while the item is being built.
        container.overrideWithValue(sharedPreferencesProvider, Preferences::open(Preferences::defaultPath()));
        container.overrideWithValue(deviceLocaleProvider, deviceLocale);
        engine.addImportPath(QStringLiteral("qrc:/"));
        if (attach)
            di::attachContainer(&engine, &container);
        QQmlComponent component(&engine);
        component.setData(kComponent, QUrl(QStringLiteral("qrc:/TextsProbe.qml")));
        // On a timeout this macro returns from the constructor and leaves item null, so every test
        // checks f.item before reading from it.
        QTRY_VERIFY(!component.isLoading());
        item.reset(component.create());
        if (!item)
            qWarning("%s", qPrintable(component.errorString()));
    }
    // An undeclared name gives an invalid variant and so an empty string: a misspelt name shows up
    // as a failed comparison.
    QString value(const char* name) const { return item->property(name).toString(); }
};

}  // namespace

class QmlTextsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The German row covers a device language that falls back to English.
    void followsTheDeviceLanguage_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("language");
        QTest::newRow("ru_RU") << "ru_RU" << "ru";
        QTest::newRow("de_DE") << "de_DE" << "en";
        QTest::newRow("kk_KZ") << "kk_KZ" << "kk";
    }
    void followsTheDeviceLanguage()
    {
        QFETCH(QString, device);
        QFETCH(QString, language);
        Fixture f(device);
        QVERIFY(f.item);
        QCOMPARE(f.value("language"), language);
    }

    // One fixture serves the whole test, so state carries over: count stays 3 after it is set, and
    // the later texts are compared with 3, not 5.
    void switchingLanguageChangesEveryTextAtOnce()
    {
        Fixture f(QStringLiteral("de_DE"));
        QVERIFY(f.item);
        QCOMPARE(f.value("back"), QStringLiteral("Back"));
        QCOMPARE(f.value("backByName"), QStringLiteral("Back"));
        QCOMPARE(f.value("pending"), QStringLiteral("5 commands waiting to send"));
        QCOMPARE(f.value("pendingByKey"), QStringLiteral("5 commands waiting to send"));
        QCOMPARE(f.value("pendingShort"), QStringLiteral("5 commands waiting to send"));
        QCOMPARE(f.value("money"), QStringLiteral("₸12,500"));

        // No event-loop turn in between: the bindings are already re-evaluated.
        f.container.notifier(settingsControllerProvider)->setLocale(QStringLiteral("ru"));
        QCOMPARE(f.value("language"), QStringLiteral("ru"));
        QCOMPARE(f.value("back"), QStringLiteral("Назад"));
        QCOMPARE(f.value("backByName"), QStringLiteral("Назад"));
        // Russian picks the plural form by number: 5 takes "команд", while 3 below takes
        // "команды".
        QCOMPARE(f.value("pending"), QStringLiteral("5 команд ожидают отправки"));
        QCOMPARE(f.value("pendingByKey"), QStringLiteral("5 команд ожидают отправки"));
        QCOMPARE(f.value("pendingShort"), QStringLiteral("5 команд ожидают отправки"));
        // Both gaps are no-break spaces, written as escapes because an ordinary space would look
        // the same and fail the comparison.
        QCOMPARE(f.value("money"), QStringLiteral("12\u00A0500\u00A0₸"));

        // Arguments still drive the binding as usual.
        f.item->setProperty("count", 3);
        QCOMPARE(f.value("pending"), QStringLiteral("3 команды ожидают отправки"));

        f.container.notifier(settingsControllerProvider)->setLocale(QStringLiteral("kk"));
        QCOMPARE(f.value("pending"), QStringLiteral("3 команда жіберуді күтіп тұр"));

        // Back to the device's language (German): English.
        f.container.notifier(settingsControllerProvider)->setLocale(std::nullopt);
        QCOMPARE(f.value("language"), QStringLiteral("en"));
        QCOMPARE(f.value("pending"), QStringLiteral("3 commands waiting to send"));
    }

    void settingsScreenModelChangesLanguageAndTheme()
    {
        Fixture f(QStringLiteral("de_DE"));
        QVERIFY(f.item);
        QObject* settings = f.item->property("settings").value<QObject*>();
        // An empty locale means that no language was chosen, even though the texts are already
        // English by fallback.
        QCOMPARE(settings->property("locale").toString(), QString());
        // The object lives in the test's thread, so the call runs directly and its effect can be
        // checked on the next line.
        QMetaObject::invokeMethod(settings, "setLocale", Q_ARG(QString, QStringLiteral("kk")));
        QCOMPARE(settings->property("locale").toString(), QStringLiteral("kk"));
        QCOMPARE(f.value("pending"), QStringLiteral("5 команда жіберуді күтіп тұр"));
        QMetaObject::invokeMethod(settings, "setThemeMode", Q_ARG(QString, QStringLiteral("dark")));
        QMetaObject::invokeMethod(settings, "setThemeMode", Q_ARG(QString, QStringLiteral("Dark")));  // ignored
        // The value from the first call survives the second, so names are matched by exact case.
        QCOMPARE(settings->property("themeMode").toString(), QStringLiteral("dark"));
        QMetaObject::invokeMethod(settings, "setLocale", Q_ARG(QString, QString()));
        QCOMPARE(settings->property("locale").toString(), QString());
        QCOMPARE(f.value("language"), QStringLiteral("en"));
        QCOMPARE(settings->property("themeMode").toString(), QStringLiteral("dark"));
    }

    void withoutContainerTextsAreEnglish()
    {
        // The container says Russian here, so English texts show that the engine did not reach it.
        Fixture f(QStringLiteral("ru_RU"), false);
        QVERIFY(f.item);
        QCOMPARE(f.value("language"), QStringLiteral("en"));
        QCOMPARE(f.value("pending"), QStringLiteral("5 commands waiting to send"));
    }
};

// The registration must stay inside the namespace named after the file; testFileFault in
// tree_rules_test.cpp reports it otherwise.
TAVRIN_TEST_MAIN(QmlTextsTest)

}  // namespace qml_texts_test

#include "qml_texts_test.moc"
