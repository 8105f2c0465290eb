/*
 * Brings up the app's whole root view on a container prepared for a test and takes it to a route.
 * The constructor only places overrides; open reads the router and loads the QML, which leaves
 * room for a test's own overrides in between. The item lookups and grab go through the window,
 * which is null until open has loaded it. TAVRIN_GRAB_DIR both widens the table of looks and turns
 * on the saving of pictures.
 */
#include "support/root_view.h"

#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/di/qml_bridge.h"
#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"
#include "core/settings/preferences.h"
#include "support/fake_desktop_settings.h"
#include "support/fake_session.h"
#include "support/test_metatypes.h"

#include <QTest>
#include <algorithm>
#include <QUrl>

namespace testing {

QQuickWindow* loadRootView(QQmlApplicationEngine& engine, di::Container& container)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    di::attachContainer(&engine, &container);
    engine.load(QUrl(QStringLiteral("qrc:/Tavrin/app/TavrinZuriApp.qml")));
    // A failed load leaves no root object and value(0) then gives null; a root that is not a
    // window becomes null in the cast.
    return qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
}

RootView::RootView(const QString& locale, Brightness brightness)
{
    // `home` is declared before `container`, so it is already built when the default path is asked
    // for.
    container.overrideWithValue(sharedPreferencesProvider, Preferences::open(Preferences::defaultPath()));
    container.overrideWithValue(appConfigProvider, AppConfig{closedAddress(), QStringLiteral("dev")});
    fixDesktop(container, locale, brightness);
    restoreSession(container, Session{closedAddress(), AuthCredentials(SessionCredentials{QStringLiteral("owner@tavrin.kz"),
                                                                                          QStringLiteral("sid")})});
}

bool RootView::open(const QString& location, QSize size, const std::function<bool(const QString&)>& arrived)
{
    router()->setStartLocation(location);
    engine = std::make_unique<QQmlApplicationEngine>();
    window = loadRootView(*engine, container);
    if (!window)
        return false;
    window->resize(size);
    // The fake session restores only after a short timer, so the arrival is waited for. A start
    // that redirects elsewhere needs its own `arrived`.
    return waitFor([&] { return arrived ? arrived(router()->location()) : router()->location() == location; });
}

Router* RootView::router() { return container.read(routerProvider).get(); }

QQuickItem* RootView::find(const QString& name) { return itemNamed(window->contentItem(), name, true); }

QStringList RootView::texts(const QString& name) { return shownTexts(find(name)); }

void addLooks(std::initializer_list<Look> samples)
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Brightness>("brightness");
    QTest::addColumn<int>("width");
    const bool all = !qEnvironmentVariableIsEmpty("TAVRIN_GRAB_DIR");
    for (const char* locale : {"en_US", "ru_RU", "kk_KZ"})
        for (const Brightness brightness : {Brightness::Light, Brightness::Dark})
            for (const int width : {400, 1280}) {
                // QByteArray compares the text, where two plain pointers would compare addresses.
                // A sample outside these lists, such as width 800, adds no row.
                const bool sample = std::any_of(samples.begin(), samples.end(), [&](const Look& look) {
                    return QByteArray(look.locale) == locale && look.brightness == brightness && look.width == width;
                });
                if (all || sample)
                    QTest::addRow("%s-%s-%d", locale, brightness == Brightness::Dark ? "dark" : "light", width)
                        << QString::fromLatin1(locale) << brightness << width;
            }
}

QString lookName(const QString& screen, const QString& locale, Brightness brightness, int width)
{
    // The last arg fills %3 and %4 together: "orders", "kk_KZ", dark and 1280 give
    // "orders-1280-dark-kk".
    return QStringLiteral("%1-%2-%3-%4").arg(screen).arg(width).arg(brightness == Brightness::Dark ? "dark" : "light",
                                                                     locale.left(2));
}

void RootView::grab(const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRIN_GRAB_DIR");
    if (dir.isEmpty())
        return;
    QTest::qWait(700);
    window->grabWindow().save(dir + u'/' + name + QStringLiteral(".png"));
}

}  // namespace testing
