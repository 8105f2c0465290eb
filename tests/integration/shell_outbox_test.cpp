// The shell's outbox strip and the flush on return to the foreground, against the stand-in server.
#include "core/api/api_providers.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/di/qml_bridge.h"
#include "core/outbox/outbox_providers.h"
#include "app/shell/shell_lifecycle.h"
#include "core/outbox/presentation/outbox_banner_view_model.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

namespace shell_outbox_test {

using testing::waitFor;

namespace {

// The same method in two forms: the route is what the server records and what rules match, the
// bare name is what the outbox is given. They have to change together, or posts() would count
// nothing.
const QString kStartRoute = QStringLiteral("/api/method/tavrin_manufacturing.api.production.start_production");
const QString kStartMethod = QStringLiteral("tavrin_manufacturing.api.production.start_production");

using testing::str;

}  // namespace

// Checks the outbox from the user's side: the QML strip that shows waiting and refused commands,
// and the lifecycle object that sends waiting ones when the app returns to the foreground. Each
// test starts with a signed-in container; queueOne() leaves one command waiting, and posts() shows
// how many sends were really attempted. The tests compare posts() with an earlier reading, because
// the dropped first send may be in the log too.
class ShellOutboxTest : public QObject {
    Q_OBJECT

    testing::DevServer* server = nullptr;
    std::unique_ptr<di::Container> container;

    // Adds the comparison itself, 1 for a POST to the start route and 0 for other requests.
    int posts()
    {
        int n = 0;
        for (const auto& r : server->requests())
            n += str(r["method"]) == QLatin1String("POST") && str(r["path"]) == kStartRoute;
        return n;
    }
    std::shared_ptr<MutationOutbox> outbox() { return container->read(mutationOutboxProvider); }

    // One command kept by the outbox: its first send is dropped by the stand-in.
    void queueOne(const char* order)
    {
        // With "times" at 1 only the first send is lost, so a later flush of the same command gets
        // through. The "POST " in front of the route limits the rule to that method.
        Json rule{{"drop", true}, {"times", 1}};
        rule["route"] = (QStringLiteral("POST ") + kStartRoute).toStdString();
        server->script(rule);
        try {
            // A lost send is reported as MutationQueued, meaning the command was kept for later.
            // Here that is the expected result, so the catch is empty; a normal return would mean
            // the drop rule did not work.
            testing::await(outbox()->execute(container->read(frappeClientProvider), kStartMethod,
                                             Json{{"sales_order", order}}));
            QFAIL("the command was sent");
        } catch (const MutationQueued&) {
        }
        testing::spin(250);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        server = new testing::DevServer();
    }
    void cleanupTestCase()
    {
        // The container goes before the server its clients talk to, and while the application
        // object still exists.
        container.reset();
        delete server;
    }
    void init()
    {
        server->reset();
        container = std::make_unique<di::Container>(retryPolicy);
        testing::sessionAt(*container, server->url());
        testing::signInAs(*container, server->url(), QStringLiteral("manager@tavrin.kz"));
    }

    void bannerFollowsTheOutboxAndSendsNow()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        // Attached before the component is created, so the view model inside the strip can find
        // the container. The container is a member and outlives this local engine.
        di::attachContainer(&engine, container.get());
        QQmlComponent component(&engine);
        component.setData("import Tavrin\nOutboxBanner {}", QUrl(QStringLiteral("qrc:/test/Banner.qml")));
        std::unique_ptr<QQuickItem> banner(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(banner, qPrintable(component.errorString()));
        auto* model = banner->findChild<OutboxBannerViewModel*>();
        QVERIFY(model);
        // Nothing queued: no strip and no space.
        QVERIFY(!banner->isVisible());
        QCOMPARE(banner->implicitHeight(), 0.0);

        queueOne("SO-2026-00031");
        QTRY_COMPARE(model->pending(), 1);
        QVERIFY(banner->isVisible());
        QVERIFY(banner->implicitHeight() > 0);
        auto* line = banner->findChild<QQuickItem*>(QStringLiteral("outboxPendingLine"));
        QCOMPARE(line->property("text").toString(), QStringLiteral("1 command waiting to send"));
        QVERIFY(banner->findChild<QQuickItem*>(QStringLiteral("outboxSendNow"))->isVisible());
        QVERIFY(!banner->findChild<QQuickItem*>(QStringLiteral("outboxRefusedLine"))->isVisible());

        // Read after queueOne(), so an attempt already recorded does not count. The flush must add
        // exactly one POST: none would mean nothing was sent, two that the command was sent twice.
        const int before = posts();
        // Called by name through the meta-object system, the way QML reaches it.
        QMetaObject::invokeMethod(model, "sendNow");
        QVERIFY(waitFor([&] { return model->pending() == 0; }));
        QCOMPARE(posts(), before + 1);
        QVERIFY(!banner->isVisible());
        QCOMPARE(banner->implicitHeight(), 0.0);
    }

    // No container is attached, so the strip shows only what setCounts() gives it. The first
    // number is the waiting commands, the second the refused ones: (0, 3) shows the refused line
    // without the send button, and (2, 1) shows both lines with the plural "2 commands".
    void refusedCommandsWithoutWaitingOnes()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import Tavrin\nOutboxBanner {}", QUrl(QStringLiteral("qrc:/test/Banner.qml")));
        std::unique_ptr<QQuickItem> banner(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(banner, qPrintable(component.errorString()));
        auto* model = banner->findChild<OutboxBannerViewModel*>();
        model->setCounts(0, 3);
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->findChild<QQuickItem*>(QStringLiteral("outboxRefusedLine"))->property("text").toString(),
                 QStringLiteral("Commands needing attention: 3"));
        QVERIFY(!banner->findChild<QQuickItem*>(QStringLiteral("outboxSendNow"))->isVisible());
        QVERIFY(!banner->findChild<QQuickItem*>(QStringLiteral("outboxPendingLine"))->isVisible());
        model->setCounts(2, 1);
        QVERIFY(banner->findChild<QQuickItem*>(QStringLiteral("outboxRefusedLine"))->isVisible());
        QCOMPARE(banner->findChild<QQuickItem*>(QStringLiteral("outboxPendingLine"))->property("text").toString(),
                 QStringLiteral("2 commands waiting to send"));
        QVERIFY(banner->findChild<QQuickItem*>(QStringLiteral("outboxSendNow"))->isVisible());
    }

    void foregroundSendsWaitingCommands()
    {
        QQmlEngine engine;
        di::attachContainer(&engine, container.get());
        QQmlComponent component(&engine);
        component.setData("import Tavrin\nShellLifecycle {}", QUrl(QStringLiteral("qrc:/test/Lifecycle.qml")));
        std::unique_ptr<QObject> object(component.create());
        auto* lifecycle = qobject_cast<ShellLifecycle*>(object.get());
        QVERIFY2(lifecycle, qPrintable(component.errorString()));

        // Nothing waits: nothing is sent.
        int before = posts();
        // The handler is called directly, since a test cannot rely on the platform to move its
        // window between states. Inactive comes first so that Active is a real return to the
        // foreground.
        lifecycle->applicationStateChanged(Qt::ApplicationInactive);
        lifecycle->applicationStateChanged(Qt::ApplicationActive);
        testing::spin(300);
        QCOMPARE(posts(), before);

        queueOne("SO-2026-00031");
        before = posts();
        lifecycle->applicationStateChanged(Qt::ApplicationInactive);
        testing::spin(300);
        QCOMPARE(posts(), before);   // leaving the foreground sends nothing
        lifecycle->applicationStateChanged(Qt::ApplicationActive);
        // Waits for the outbox to be empty before counting, because the flush goes on after the
        // state change returns.
        QVERIFY(waitFor([&] { return outbox()->snapshot().pending.isEmpty(); }));
        QCOMPARE(posts(), before + 1);
    }
};

TAVRIN_TEST_MAIN(ShellOutboxTest)

}  // namespace shell_outbox_test

#include "shell_outbox_test.moc"
