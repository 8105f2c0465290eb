// The profile screen against the stand-in: what it shows of the session, and sign-out only after
// the confirmation, with push withdrawn before the server's logout.
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/push/push_registration.h"
#include "core/push/push_service.h"
#include "integration/api/signed_in_client.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace profile_sign_out_test {

namespace {

const QString kUser = QStringLiteral("manager@tavrin.kz");

using testing::str;

}  // namespace

class ProfileSignOutTest : public QObject {
    Q_OBJECT

    testing::DevServer* server = nullptr;

    // Reduces the server's request log to the two calls whose order matters here. A token
    // registration or a sign-in is skipped, so an empty list means that neither a withdrawal nor a
    // logout was sent, not that the server heard nothing.
    QStringList calls()
    {
        QStringList out;
        for (const auto& r : server->requests()) {
            const QString path = str(r["path"]);
            if (path.endsWith(QLatin1String("push_api.forget")))
                out << QStringLiteral("forget");
            else if (path == QLatin1String("/api/method/logout"))
                out << QStringLiteral("logout");
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Quick Controls takes its style when the controls are first loaded, so it is set
        // before a test creates its window.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        server = new testing::DevServer();
    }
    void cleanupTestCase() { delete server; }

    void signsOutOnlyAfterConfirming()
    {
        testing::TempConfigHome home;
        di::Container container(retryPolicy);
        testing::sessionAt(container, server->url());
        // The overrides come before the first read of the push registration, which would otherwise
        // be built on the real service and preferences.
        container.overrideWithValue(sharedPreferencesProvider, Preferences::open(home.path() + "/prefs.ini"));
        container.overrideWithValue(pushServiceProvider,
                                    std::static_pointer_cast<PushService>(std::make_shared<ScriptedPushService>(QStringLiteral("T"))));
        // Read before signing in, so that the registration already exists when the session turns
        // signed in.
        container.read(pushRegistrationProvider);
        testing::signInAs(container, server->url(), kUser);
        QTRY_VERIFY_WITH_TIMEOUT(!server->requests().empty(), 10000);
        // Leaves time for the push registration that follows the sign-in; there must be a token in
        // hand for the withdrawal checked at the end.
        testing::spin(500);

        testing::ScreenWindow shown(container, QStringLiteral("ProfileScreen {}"), {.size = QSize(420, 800)});
        QQuickWindow& window = shown.window;
        QQuickItem* screen = shown.root.get();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(testing::itemNamed(screen, "profileUser")->property("text").toString(), kUser);

        // Tapping outside the dialog keeps the user signed in.
        QMetaObject::invokeMethod(screen, "askSignOut");
        QObject* popup = nullptr;
        // The dialog is looked up again on each poll, because it appears some time after
        // askSignOut; the pointer is set before `opened` is read from it.
        QTRY_VERIFY((popup = window.contentItem()->findChild<QObject*>("confirmDialog")) && popup->property("opened").toBool());
        QCOMPARE(popup->property("title").toString(), QStringLiteral("Sign out of this device?"));
        QCOMPARE(popup->property("message").toString(),
                 QStringLiteral("You will need the server address and your password to sign back in."));
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 5));
        // A dismissed dialog leaves the object tree, so the lookup below that finds one can only
        // mean the second dialog.
        QTRY_VERIFY(!window.contentItem()->findChild<QObject*>("confirmDialog"));
        // A sign-out started by mistake would need a moment to reach the server, so the checks
        // wait before claiming that nothing happened.
        testing::spin(300);
        QVERIFY(container.read(sessionProvider).value()->signedIn());
        QCOMPARE(calls(), QStringList());

        // Confirming signs out; the push token goes before the credentials stop working.
        QMetaObject::invokeMethod(screen, "askSignOut");
        QTRY_VERIFY((popup = window.contentItem()->findChild<QObject*>("confirmDialog")) && popup->property("opened").toBool());
        // The button sits in the dialog's footer item, so the search starts there and not at the
        // screen.
        QQuickItem* accept = testing::itemNamed(qvariant_cast<QQuickItem*>(popup->property("footer")), "confirmAccept");
        QVERIFY(accept);
        shown.click(accept);
        QTRY_VERIFY_WITH_TIMEOUT(!container.read(sessionProvider).value()->signedIn(), 15000);
        QCOMPARE(calls(), (QStringList{"forget", "logout"}));
        // The server address stays for the next sign-in.
        QCOMPARE(container.read(sessionProvider).value()->serverUrl, server->url());
    }
};

TAVRIN_TEST_MAIN(ProfileSignOutTest)

}  // namespace profile_sign_out_test

#include "profile_sign_out_test.moc"
