/*
 * Connects the shared outbox to QML: snapshots flow in as two counts, and flush requests flow out
 * through flushOutboxNow. Both QML types begin their work in componentComplete, one by listening
 * to the snapshots, the other by following the application state.
 */
#include "core/outbox/presentation/outbox_banner_model.h"

#include "core/api/api_providers.h"
#include "core/di/qml_bridge.h"
#include "core/outbox/outbox_providers.h"

#include <QDebug>
#include <QGuiApplication>

void flushOutboxNow(di::Container& container)
{
    // Called from QML handlers and signal slots: nothing may escape.
    try {
        startOutboxFlush(container.read(mutationOutboxProvider), container.read(frappeClientProvider));
    } catch (const std::exception& e) {
        qDebug() << "Outbox flush not started:" << e.what();
    }
}

void OutboxBannerModel::componentComplete()
{
    m_container = di::containerOf(this);
    if (!m_container)
        return;
    try {
        m_snapshots = m_container->listen(
            mutationOutboxSnapshotProvider,
            [this](const auto&, const di::AsyncValue<OutboxSnapshot>& next) {
                // A loading or error state that carries no value leaves the last counts standing.
                if (next.hasValue())
                    setCounts(next.value()->pendingCount(), next.value()->rejectedCount());
            },
            true);
    } catch (const std::exception& e) {
        qDebug() << "Outbox banner without an outbox:" << e.what();
    }
}

void OutboxBannerModel::setCounts(int pending, int rejected)
{
    if (pending == m_pending && rejected == m_rejected)
        return;
    m_pending = pending;
    m_rejected = rejected;
    Q_EMIT changed();
}

void OutboxBannerModel::sendNow()
{
    if (m_container)
        flushOutboxNow(*m_container);
}

void ShellLifecycle::componentComplete()
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Recorded before connecting, so the first change is compared with the real state. An
        // application that starts inactive and then turns active counts as resumed; the default
        // m_last would hide that.
        m_last = app->applicationState();
        connect(app, &QGuiApplication::applicationStateChanged, this, &ShellLifecycle::applicationStateChanged);
    }
}

void ShellLifecycle::applicationStateChanged(Qt::ApplicationState state)
{
    // Inactive to active gives true, active to active false. m_last must be read here before it is
    // overwritten.
    const bool resumed = state == Qt::ApplicationActive && m_last != Qt::ApplicationActive;
    m_last = state;
    if (!resumed)
        return;
    if (auto* container = di::containerOf(this))
        flushOutboxNow(*container);
}
