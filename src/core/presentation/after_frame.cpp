/*
 * Picks the first visible top-level Quick window without a transient parent and ties one run of
 * the work to its next buffer swap.
 */
#include "core/presentation/after_frame.h"

#include <QGuiApplication>
#include <QQuickWindow>

void afterNextFrame(QObject* context, std::function<void()> work)
{
    QQuickWindow* shown = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible() && !quick->transientParent()) {
            shown = quick;
            break;
        }
    }
    if (!shown) {
        work();
        return;
    }
    // Queued: a threaded render loop says so from its own thread.
    QObject::connect(shown, &QQuickWindow::frameSwapped, context, std::move(work),
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    // An idle window may draw nothing by itself, so without this request the swap, and the work,
    // might never come.
    shown->update();
}
