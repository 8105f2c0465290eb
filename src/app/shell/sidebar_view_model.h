#pragma once
// The sidebar's entries as QML shows them, each with its highlight for the current branch, and the
// choice of an entry carried out on the router.

#include "core/navigation/navigation.h"
#include "app/shell/sidebar_entries.h"
#include "core/presentation/row_list_model.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class SidebarViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Navigation* navigation READ navigation WRITE setNavigation NOTIFY navigationChanged)
    // Each with the roles labelKey, icon and selected.
    Q_PROPERTY(RowListModel* top READ top CONSTANT)
    Q_PROPERTY(RowListModel* main READ main CONSTANT)
    Q_PROPERTY(RowListModel* foot READ foot CONSTANT)
public:
    explicit SidebarViewModel(QObject* parent = nullptr);

    Navigation* navigation() const { return m_navigation; }
    void setNavigation(Navigation* navigation);

    RowListModel* top() const { return m_top; }
    RowListModel* main() const { return m_main; }
    RowListModel* foot() const { return m_foot; }

    // `list` is "top", "main" or "foot". Emits `navigated` once the router has moved.
    Q_INVOKABLE void choose(const QString& list, int index);

Q_SIGNALS:
    void navigationChanged();
    // A new chat is asked for; handled before the assistant branch is shown.
    void newChatRequested();
    void navigated();

private:
    void update();
    QList<QVariantMap> rows(const QList<SidebarEntry>& entries) const;

    QPointer<Navigation> m_navigation;
    QMetaObject::Connection m_connection;
    RowListModel* m_top;
    RowListModel* m_main;
    RowListModel* m_foot;
};
