#include "core/navigation/app_shell_scope.h"

#include <QMetaObject>
#include <QSet>

namespace {

// The scopes that exist, each from its constructor to the start of its destructor. A scope that is
// being destroyed still reaches its screens' attached objects (its items tear down their children,
// which moves them), and a cast would still take it for a scope through the QML type's meta-object,
// though its own part is gone: only a scope in this set is one. Never destroyed, so a scope that
// outlives the program's static objects still finds it.
QSet<const QObject*>& liveScopes()
{
    static auto* const scopes = new QSet<const QObject*>;
    return *scopes;
}

}  // namespace

AppShellScope::AppShellScope(QQuickItem* parent) : QQuickItem(parent) { liveScopes().insert(this); }

AppShellScope::~AppShellScope() { liveScopes().remove(this); }

AppShellScopeAttached::AppShellScopeAttached(QObject* attachee) : QObject(attachee), m_attachee(attachee)
{
    follow();
}

AppShellScope* AppShellScopeAttached::scope() const { return AppShellScope::live(m_scope.data()); }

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
    QObject* const found = AppShellScope::maybeOf(m_attachee);
    if (found == m_scope.data())
        return;
    m_scope = found;
    Q_EMIT scopeChanged();
}

AppShellScope* AppShellScope::maybeOf(const QObject* object)
{
    for (const QObject* o = object; o;) {
        if (AppShellScope* scope = live(o); scope && o != object)
            return scope;
        if (auto* item = qobject_cast<const QQuickItem*>(o); item && item->parentItem())
            o = item->parentItem();
        else
            o = o->parent();
    }
    return nullptr;
}

AppShellScope* AppShellScope::live(const QObject* object)
{
    return object && liveScopes().contains(object) ? static_cast<AppShellScope*>(const_cast<QObject*>(object)) : nullptr;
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
