#include "core/outbox/presentation/outbox_banner_view_model.h"

#include "core/api/api_providers.h"
#include "core/outbox/outbox_providers.h"

#include <QGuiApplication>

void flushOutboxNow(di::Container& container)
{
    // Called from QML handlers and signal slots: nothing may escape.
    try {
        startOutboxFlush(container.read(mutationOutboxProvider), container.read(frappeClientProvider));
    } catch (...) {
        logFailure(logOutbox, "Outbox flush not started", std::current_exception());
    }
}

OutboxBannerViewModel::OutboxBannerViewModel(QObject* parent) : ViewModel(logOutbox, parent) {}

void OutboxBannerViewModel::started()
{
    follow(mutationOutboxSnapshotProvider, [this](const di::AsyncValue<OutboxSnapshot>& next) {
        if (next.hasValue())
            setCounts(next.value()->pendingCount(), next.value()->rejectedCount());
    });
}

void OutboxBannerViewModel::setCounts(int pending, int rejected)
{
    if (pending == m_pending && rejected == m_rejected)
        return;
    m_pending = pending;
    m_rejected = rejected;
    Q_EMIT changed();
}

void OutboxBannerViewModel::sendNow()
{
    if (auto* c = container())
        flushOutboxNow(*c);
}

ShellLifecycle::ShellLifecycle(QObject* parent) : ViewModel(logOutbox, parent) {}

void ShellLifecycle::started()
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_last = app->applicationState();
        connect(app, &QGuiApplication::applicationStateChanged, this, &ShellLifecycle::applicationStateChanged);
    }
}

void ShellLifecycle::applicationStateChanged(Qt::ApplicationState state)
{
    const bool resumed = state == Qt::ApplicationActive && m_last != Qt::ApplicationActive;
    m_last = state;
    if (!resumed)
        return;
    if (auto* c = container())
        flushOutboxNow(*c);
}
