#include "core/platform/desktop_platform.h"
#include "core/platform/desktop_settings_watcher.h"
#include "support/test_support.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");

// Announces a change as the settings portal does, from `connection`.
void announce(QDBusConnection connection, const QString& ns, const QString& key, const QVariant& value)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                     QStringLiteral("org.freedesktop.portal.Settings"),
                                                     QStringLiteral("SettingChanged"));
    signal << ns << key << QVariant::fromValue(QDBusVariant(value));
    QVERIFY(connection.send(signal));
}

}  // namespace

// Runs in a private session bus: the test itself plays the settings portal.
class DesktopSettingsSessionBusTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus");
        QVERIFY(QDBusConnection::sessionBus().registerService(kPortal));
    }

    void settingsReadFromAnnouncements_data()
    {
        QTest::addColumn<QString>("ns");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("brightness");  // int of Brightness, or invalid for none
        QTest::addColumn<QVariant>("scale");
        const QString appearance = QStringLiteral("org.freedesktop.appearance");
        const QString gnome = QStringLiteral("org.gnome.desktop.interface");
        const QString scheme = QStringLiteral("color-scheme");
        const QVariant dark = int(Brightness::Dark), light = int(Brightness::Light), none;
        QTest::newRow("portal prefers dark") << appearance << scheme << QVariant(1u) << dark << none;
        QTest::newRow("portal prefers light") << appearance << scheme << QVariant(2u) << light << none;
        QTest::newRow("portal has no preference") << appearance << scheme << QVariant(0u) << light << none;
        QTest::newRow("portal value out of range") << appearance << scheme << QVariant(7u) << none << none;
        QTest::newRow("gnome prefers dark") << gnome << scheme << QVariant(QStringLiteral("prefer-dark")) << dark << none;
        QTest::newRow("gnome default") << gnome << scheme << QVariant(QStringLiteral("default")) << light << none;
        QTest::newRow("text scale") << gnome << QStringLiteral("text-scaling-factor") << QVariant(1.25) << none
                                    << QVariant(1.25);
        QTest::newRow("text scale not a number") << gnome << QStringLiteral("text-scaling-factor")
                                                 << QVariant(QStringLiteral("big")) << none << none;
        QTest::newRow("another setting") << gnome << QStringLiteral("gtk-theme") << QVariant(QStringLiteral("x"))
                                         << none << none;
    }
    void settingsReadFromAnnouncements()
    {
        QFETCH(QString, ns);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QVariant, brightness);
        QFETCH(QVariant, scale);
        const auto b = desktop::brightnessOfSetting(ns, key, value);
        QCOMPARE(b.has_value(), brightness.isValid());
        if (b)
            QCOMPARE(int(*b), brightness.toInt());
        const auto s = desktop::textScaleOfSetting(ns, key, value);
        QCOMPARE(s.has_value(), scale.isValid());
        if (s)
            QCOMPARE(*s, scale.toDouble());
    }

    // The providers follow the portal while the app runs; an announcement from anyone else on the
    // bus changes nothing.
    void providersFollowThePortal()
    {
        di::Container container;
        QCOMPARE(container.read(platformBrightnessProvider), Brightness::Light);
        QCOMPARE(container.read(platformTextScaleProvider), 1.0);
        testing::spin(50);

        announce(QDBusConnection::sessionBus(), QStringLiteral("org.freedesktop.appearance"),
                 QStringLiteral("color-scheme"), 1u);
        QTRY_COMPARE(container.read(platformBrightnessProvider), Brightness::Dark);
        announce(QDBusConnection::sessionBus(), QStringLiteral("org.gnome.desktop.interface"),
                 QStringLiteral("text-scaling-factor"), 1.5);
        QTRY_COMPARE(container.read(platformTextScaleProvider), 1.5);

        QDBusConnection stranger = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stranger"));
        QVERIFY(stranger.isConnected());
        announce(stranger, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2u);
        testing::spin(300);
        QCOMPARE(container.read(platformBrightnessProvider), Brightness::Dark);
        QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));

        announce(QDBusConnection::sessionBus(), QStringLiteral("org.freedesktop.appearance"),
                 QStringLiteral("color-scheme"), 2u);
        QTRY_COMPARE(container.read(platformBrightnessProvider), Brightness::Light);
    }
};

QTEST_MAIN(DesktopSettingsSessionBusTest)
#include "desktop_settings_session_bus_test.moc"
