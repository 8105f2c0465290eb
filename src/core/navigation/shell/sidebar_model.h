#pragma once
// The sidebar's entries as QML shows them, each with its highlight for the current branch, and the
// choice of an entry carried out on the router.

#include "core/navigation/navigation.h"
#include "core/navigation/shell/sidebar_entries.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class SidebarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Navigation* navigation READ navigation WRITE setNavigation NOTIFY navigationChanged)
    // Each entry: {labelKey, icon, selected}.
    Q_PROPERTY(QVariantList top READ top NOTIFY entriesChanged)
    Q_PROPERTY(QVariantList main READ main NOTIFY entriesChanged)
    Q_PROPERTY(QVariantList foot READ foot NOTIFY entriesChanged)
public:
    using QObject::QObject;

    Navigation* navigation() const { return m_navigation; }
    void setNavigation(Navigation* navigation);

    QVariantList top() const { return rows(sidebarTopEntries()); }
    QVariantList main() const { return rows(sidebarMainEntries()); }
    QVariantList foot() const { return rows(sidebarFootEntries()); }

    // `list` is "top", "main" or "foot". Emits `navigated` once the router has moved.
    Q_INVOKABLE void choose(const QString& list, int index);

Q_SIGNALS:
    void navigationChanged();
    void entriesChanged();
    // A new chat is asked for; handled before the assistant branch is shown.
    void newChatRequested();
    void navigated();

private:
    QVariantList rows(const QList<SidebarEntry>& entries) const;

    QPointer<Navigation> m_navigation;
    QMetaObject::Connection m_connection;
};
