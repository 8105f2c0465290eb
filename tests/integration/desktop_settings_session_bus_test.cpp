#include "core/platform/desktop_platform.h"
#include "core/platform/desktop_settings_source.h"
#include "core/platform/desktop_settings_watcher.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

namespace desktop_settings_session_bus_test {

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kScheme = QStringLiteral("color-scheme");

// Announces a change as the settings portal does, from `connection`.
void announce(QDBusConnection connection, const QString& ns, const QString& key, const QVariant& value)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPortalPath, QStringLiteral("org.freedesktop.portal.Settings"),
                                                     QStringLiteral("SettingChanged"));
    signal << ns << key << QVariant::fromValue(QDBusVariant(value));
    QVERIFY(connection.send(signal));
}

// A watcher subscribes once GIO has handed it the bus, a moment after it is made: the first
// announcement a test makes is repeated until `heard` says it arrived.
template <class Heard>
bool announceUntilHeard(QDBusConnection connection, const QString& ns, const QString& key, const QVariant& value,
                        Heard heard)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        announce(connection, ns, key, value);
        testing::spin(50);
        if (heard())
            return true;
    }
    return false;
}

// The portal's own connection: the name, the settings object and the announcements all come from it.
QDBusConnection portalBus()
{
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
}

}  // namespace

// The settings portal's "Read": each value wrapped in a second variant, as the portal sends it; a
// setting it does not know is an error; a held one is answered only when the test says so.
class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    QHash<QString, QVariant> values;  // "<ns> <key>"
    QStringList held;
    QList<QDBusMessage> waiting;

    void answerWaiting(const QVariant& value)
    {
        for (const QDBusMessage& call : std::as_const(waiting))
            portalBus().send(call.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(value))))));
        waiting.clear();
    }

public Q_SLOTS:
    QDBusVariant Read(const QString& ns, const QString& key)
    {
        const QString what = ns + u' ' + key;
        if (held.contains(what)) {
            setDelayedReply(true);
            waiting << message();
            return {};
        }
        if (!values.contains(what)) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such setting"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(values.value(what))));
    }
};

// Runs in a private session bus: the test itself plays the settings portal.
class DesktopSettingsSessionBusTest : public QObject {
    Q_OBJECT

private:
    FakeSettingsPortal m_portal;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus");
        QVERIFY(portalBus().isConnected());
        QVERIFY(portalBus().registerService(kPortal));
        QVERIFY(portalBus().registerObject(kPortalPath, &m_portal, QDBusConnection::ExportAllSlots));
    }

    void init()
    {
        m_portal.values.clear();
        m_portal.held.clear();
        m_portal.waiting.clear();
    }

    // The portal read over the bus: its answer unwrapped, and nothing where it errs or hangs.
    void readsThePortal_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QVariant>("expected");  // invalid: nothing
        QTest::newRow("answers") << "answers" << QVariant(1u);
        QTest::newRow("does not know the setting") << "unknown" << QVariant();
        QTest::newRow("hangs") << "hangs" << QVariant();
    }
    void readsThePortal()
    {
        QFETCH(QString, behaviour);
        QFETCH(QVariant, expected);
        const QString what = kAppearance + u' ' + kScheme;
        if (behaviour == QLatin1String("answers"))
            m_portal.values.insert(what, 1u);
        else if (behaviour == QLatin1String("hangs"))
            m_portal.held << what;
        auto source = desktop::systemSettingsSource(std::chrono::milliseconds(300));
        QObject context;
        std::optional<std::optional<QVariant>> answer;
        source->readPortal(kAppearance, kScheme, &context, [&answer](std::optional<QVariant> v) { answer = v; });
        QVERIFY(!answer);
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(answer->has_value(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(**answer, expected);
            QCOMPARE((*answer)->metaType(), expected.metaType());
        }
    }

    // A change the portal announces while the start-up read still waits is the newer word: the
    // read's late answer does not undo it.
    void announcementWinsOverAStartUpAnswerStillAwaited()
    {
        m_portal.held << kAppearance + u' ' + kScheme;
        di::Container container;
        QCOMPARE(container.read(platformBrightnessProvider), Brightness::Light);
        QTRY_COMPARE(m_portal.waiting.size(), 1);
        announce(portalBus(), kAppearance, kScheme, 1u);
        QTRY_COMPARE(container.read(platformBrightnessProvider), Brightness::Dark);
        m_portal.answerWaiting(2u);
        testing::spin(300);
        QCOMPARE(container.read(platformBrightnessProvider), Brightness::Dark);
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

        QVERIFY(announceUntilHeard(portalBus(), QStringLiteral("org.freedesktop.appearance"),
                                   QStringLiteral("color-scheme"), 1u,
                                   [&] { return container.read(platformBrightnessProvider) == Brightness::Dark; }));
        QVERIFY(announceUntilHeard(portalBus(), QStringLiteral("org.gnome.desktop.interface"),
                                   QStringLiteral("text-scaling-factor"), 1.5,
                                   [&] { return container.read(platformTextScaleProvider) == 1.5; }));

        QDBusConnection stranger = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stranger"));
        QVERIFY(stranger.isConnected());
        announce(stranger, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2u);
        testing::spin(300);
        QCOMPARE(container.read(platformBrightnessProvider), Brightness::Dark);
        QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));

        announce(portalBus(), QStringLiteral("org.freedesktop.appearance"),
                 QStringLiteral("color-scheme"), 2u);
        QTRY_COMPARE(container.read(platformBrightnessProvider), Brightness::Light);
    }

    // A watcher let go before the bus has answered leaves quietly; a read whose owner is gone before
    // the portal answers is never delivered. Watchers made later still hear every announcement,
    // with the value as the portal typed it.
    void ownersGoneBeforeTheBusAnswers()
    {
        { desktop::SettingsWatcher early; }
        auto source = desktop::systemSettingsSource(std::chrono::milliseconds(300));
        bool answered = false;
        {
            QObject context;
            source->readPortal(kAppearance, kScheme, &context, [&answered](std::optional<QVariant>) { answered = true; });
        }
        desktop::SettingsWatcher watcher;
        QSignalSpy changed(&watcher, &desktop::SettingsWatcher::changed);
        QVERIFY(announceUntilHeard(portalBus(), kAppearance, kScheme, 1u, [&] { return !changed.isEmpty(); }));
        QCOMPARE(changed.at(0).at(0).toString(), kAppearance);
        QCOMPARE(changed.at(0).at(2), QVariant(1u));
        testing::spin(400);
        QVERIFY(!answered);
    }
};

TAVRIN_TEST_MAIN(DesktopSettingsSessionBusTest)

}  // namespace desktop_settings_session_bus_test

#include "desktop_settings_session_bus_test.moc"
