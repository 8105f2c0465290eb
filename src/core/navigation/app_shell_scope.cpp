#include "core/navigation/app_shell_scope.h"

#include <QMetaObject>

AppShellScopeAttached::AppShellScopeAttached(QObject* attachee) : QObject(attachee), m_attachee(attachee)
{
    follow();
}

AppShellScope* AppShellScopeAttached::maybeOf() const { return AppShellScope::maybeOf(m_attachee); }

// Watches every visual parent up the chain: a move anywhere above the screen can bring it into a
// scope or out of one.
void AppShellScopeAttached::follow()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_watched))
        disconnect(connection);
    m_watched.clear();
    for (QObject* o = m_attachee; o;) {
        auto* item = qobject_cast<QQuickItem*>(o);
        if (!item)
            break;
        m_watched.append(connect(item, &QQuickItem::parentChanged, this, &AppShellScopeAttached::follow));
        o = item->parentItem() ? static_cast<QObject*>(item->parentItem()) : item->parent();
    }
    AppShellScope* found = AppShellScope::maybeOf(m_attachee);
    if (found == m_scope)
        return;
    m_scope = found;
    Q_EMIT scopeChanged();
}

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
