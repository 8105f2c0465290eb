#include "core/navigation/app_shell_scope.h"

#include <QMetaObject>

AppShellScope* AppShellScopeAttached::maybeOf() const { return AppShellScope::maybeOf(m_attachee); }

AppShellScope* AppShellScope::maybeOf(const QObject* object)
{
    for (const QObject* o = object; o;) {
        if (auto* scope = qobject_cast<AppShellScope*>(const_cast<QObject*>(o)); scope && o != object)
            return scope;
        if (auto* item = qobject_cast<const QQuickItem*>(o); item && item->parentItem())
            o = item->parentItem();
        else
            o = o->parent();
    }
    return nullptr;
}

void AppShellScope::setDrawer(QObject* drawer)
{
    if (m_drawer == drawer)
        return;
    m_drawer = drawer;
    Q_EMIT drawerChanged();
}

void AppShellScope::setDrawerOpen(bool open)
{
    if (m_drawerOpen == open)
        return;
    m_drawerOpen = open;
    Q_EMIT drawerOpenChanged();
}

void AppShellScope::open()
{
    if (m_drawer)
        QMetaObject::invokeMethod(m_drawer, "open");
}

void AppShellScope::close()
{
    if (m_drawer)
        QMetaObject::invokeMethod(m_drawer, "close");
}
