#pragma once
// The work the start does ahead of need so that the first screen comes sooner. None of it changes what
// is shown, only when. All of it is here, and one switch turns all of it off: TAVRIN_PLAIN_START=1 (any
// value but empty or "0") starts the plain way, which tells a fault in one of these from a fault in
// the screens. README.md beside this file lists each aid, what it buys and when to remove it.

#include <QList>
#include <QUrl>

#include <memory>
#include <optional>

class QQmlApplicationEngine;
class QString;
class ScreenWarmup;

class StartupAids {
public:
    // On unless the environment asks for the plain start.
    static bool wantedByEnvironment();

    explicit StartupAids(bool on);
    // Drops the keyring's answers still under way.
    ~StartupAids();
    StartupAids(const StartupAids&) = delete;
    StartupAids& operator=(const StartupAids&) = delete;

    bool on() const { return m_on; }

    // Before the application object, while this is the only thread: the heap the start fills.
    void beforeApplication();
    // Right after the application object: the keyring's early read and the system's font setup, each
    // on a thread of its own.
    void afterApplication();

    // The engine exists: its files start loading on its own thread, the window's `root` first. Call
    // `detachEngine` before the engine goes.
    void attachEngine(QQmlApplicationEngine& engine, const QUrl& root);
    void detachEngine();
    // The first screens' files load next. Which ones follows from whether credentials are stored, which
    // the keyring is given a little time to say; `location` is a start place asked for on the command line.
    void warmFirstScreens(const QString& location);
    // While the window's files are still loading, this thread makes the font engines of the screens'
    // texts in `language` instead of waiting.
    void prepareFontsWhileLoading(const QUrl& root, const QString& language);
    // The router has left the splash: the first screen is made from the files held for it, and once it
    // is drawn the heap gives back what the start left unused.
    void pastSplash(QQmlApplicationEngine& engine);

private:
    const bool m_on;
    std::unique_ptr<ScreenWarmup> m_warmup;
};
