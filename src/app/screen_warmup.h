#pragma once
// Reads QML files on the engine's loading thread before they are used: a screen made later finds its
// types ready instead of waiting while they load. The engine keeps what it read for as long as
// something holds it; a file that cannot be loaded says so only where it is used.

#include <QList>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class QQmlComponent;
class QQmlEngine;

class ScreenWarmup {
public:
    explicit ScreenWarmup(QQmlEngine& engine);
    ~ScreenWarmup();
    ScreenWarmup(const ScreenWarmup&) = delete;
    ScreenWarmup& operator=(const ScreenWarmup&) = delete;

    // Starts loading each file not asked for yet, in this order after what is already loading.
    void warm(const QList<QUrl>& urls);
    // Runs `step` again and again while `url` (asked for here) is still loading, handling this thread's
    // events between steps (the loading thread has this thread set up each module it loads), until the
    // file has loaded or `step` answers that it has nothing left to do.
    void whileLoading(const QUrl& url, const std::function<bool()>& step);
    // What was read is no longer held here (the screens made from it hold it themselves).
    void release();

private:
    // The component asked for `url`, or null.
    const QQmlComponent* asked(const QUrl& url) const;

    QQmlEngine& m_engine;
    std::vector<std::unique_ptr<QQmlComponent>> m_components;
};
