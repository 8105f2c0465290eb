#pragma once
// The app's root view (TavrinZuriApp.qml) on a container of the test's own, as `main` shows it.
//
//     testing::RootView view(QStringLiteral("ru_RU"), Brightness::Dark);   // signed in, no server
//     QVERIFY(view.open(QStringLiteral("/dashboard/production"), QSize(400, 800)));
//     QVERIFY(view.find(QStringLiteral("productionScreen")));

#include "core/di/container.h"
#include "core/platform/desktop_platform.h"
#include "support/test_support.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>

#include <functional>
#include <initializer_list>
#include <memory>

class Router;

namespace testing {

// The root view loaded in `engine` on `container`: its window, or null when it could not be made.
QQuickWindow* loadRootView(QQmlApplicationEngine& engine, di::Container& container);

// The root view signed in as owner@tavrin.kz (a restored session) on a server where nothing listens,
// so every call is refused at once; preferences in a folder of its own, the desktop fixed to
// `locale` and `brightness`. A test adds its own overrides to `container` before `open`.
struct RootView {
    TempConfigHome home;
    di::Container container;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    RootView(const QString& locale, Brightness brightness);

    // Starts the view at `location` in a window of `size`; true once the router has arrived there
    // (by default at exactly `location`; `arrived` tells otherwise).
    bool open(const QString& location, QSize size, const std::function<bool(const QString&)>& arrived = {});
    Router* router();
    // The first shown item of that name in the window.
    QQuickItem* find(const QString& name);
    // The words shown inside the item of that name.
    QStringList texts(const QString& name);
    // With TAVRIN_GRAB_DIR set, the window as a PNG there, to look at; otherwise nothing.
    void grab(const QString& name);
};

// One look of a screen: its language, theme and window width.
struct Look {
    const char* locale;
    Brightness brightness;
    int width;
};

// The columns `locale`, `brightness` and `width` of a screen's table: every look of en, ru and kk,
// light and dark, 400 and 1280 wide while TAVRIN_GRAB_DIR is set (to grab them all), else `samples`.
void addLooks(std::initializer_list<Look> samples);
// The name a look is grabbed under: "<screen>-<width>-<light|dark>-<language>".
QString lookName(const QString& screen, const QString& locale, Brightness brightness, int width);

}  // namespace testing
