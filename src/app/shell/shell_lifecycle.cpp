/*
 * Compares each application state with the one before it and flushes the outbox on a return to
 * active.
 */
#include "app/shell/shell_lifecycle.h"

#include "core/outbox/outbox_providers.h"

#include <QGuiApplication>

ShellLifecycle::ShellLifecycle(QObject* parent) : ViewModel(logOutbox, parent) {}

void ShellLifecycle::started()
{
    // Without a GUI application nothing is connected.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_last = app->applicationState();
        connect(app, &QGuiApplication::applicationStateChanged, this, &ShellLifecycle::applicationStateChanged);
    }
}

void ShellLifecycle::applicationStateChanged(Qt::ApplicationState state)
{
    // Active, inactive, active flushes once; active reported twice does not.
    const bool resumed = state == Qt::ApplicationActive && m_last != Qt::ApplicationActive;
    m_last = state;
    if (!resumed)
        return;
    if (auto* c = container())
        flushOutboxNow(*c);
}
