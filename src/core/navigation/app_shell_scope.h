#pragma once
// The scope the shell places around its frame in the small layout: through it a screen opens and
// closes the shell's drawer without depending on the shell. A screen finds it with
// `AppShellScope.maybeOf()`: the nearest scope above the screen, or null (large layout, and screens
// shown over the shell).

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class AppShellScope;

class AppShellScopeAttached : public QObject {
    Q_OBJECT
    // The nearest scope above the screen, followed as the screen or any item above it moves (the
    // shell moves its screens between the layouts).
    Q_PROPERTY(AppShellScope* scope READ scope NOTIFY scopeChanged)
public:
    explicit AppShellScopeAttached(QObject* attachee);
    AppShellScope* scope() const;
    // Resolved at each call: the screen may have been moved since it was made.
    Q_INVOKABLE AppShellScope* maybeOf() const;

Q_SIGNALS:
    void scopeChanged();

private:
    void follow();

    QObject* m_attachee;
    // Held as a plain object: a scope that is being destroyed is no scope any more (see liveScopes).
    QPointer<QObject> m_scope;
    QList<QMetaObject::Connection> m_watched;
};

class AppShellScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(AppShellScopeAttached)
    // The frame's drawer: any object with open() and close() (a Drawer).
    Q_PROPERTY(QObject* drawer READ drawer WRITE setDrawer NOTIFY drawerChanged)
    Q_PROPERTY(bool drawerOpen READ drawerOpen WRITE setDrawerOpen NOTIFY drawerOpenChanged)
public:
    explicit AppShellScope(QQuickItem* parent = nullptr);
    ~AppShellScope() override;

    static AppShellScopeAttached* qmlAttachedProperties(QObject* object) { return new AppShellScopeAttached(object); }
    // The nearest scope among the item's ancestors (visual parents first, then object parents).
    static AppShellScope* maybeOf(const QObject* object);
    // `object` as a scope while it is one (not yet being destroyed), else null.
    static AppShellScope* live(const QObject* object);

    QObject* drawer() const { return m_drawer; }
    void setDrawer(QObject* drawer);
    bool drawerOpen() const { return m_drawerOpen; }
    void setDrawerOpen(bool open);

    // Nothing happens when the frame's drawer is gone.
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();

Q_SIGNALS:
    void drawerChanged();
    void drawerOpenChanged();

private:
    QPointer<QObject> m_drawer;
    bool m_drawerOpen = false;
};
