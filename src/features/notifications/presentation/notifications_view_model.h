#pragma once
// What the notifications screen shows and does: the user's notifications page by page, the unread
// count behind "Mark all read", marking one read (a swipe), opening one (a tap) and marking all.
//
//   NotificationsViewModel { id: notifications }
//   PagedListView { model: notifications.rows ... }
//   notifications.open(model.name); notifications.markRead(model.name); notifications.markAllRead()

#include "core/pagination/paged_list_model.h"
#include "core/presentation/view_model.h"
#include "features/notifications/domain/app_notification.h"

#include <QVariantMap>
#include <optional>

namespace notifications {

// One row for the list: name, icon (a code point), subject, read, creation (a date-time, or null),
// documentName (empty when there is none).
QVariantMap rowOf(const AppNotification& notification);

// The count the screen goes by: the read value, kept while it is read again; 0 while there is
// none and after a failure.
int unreadOf(const di::AsyncValue<int>& count);

}  // namespace notifications

class NotificationsViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PagedListModel* rows READ rows CONSTANT)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY unreadCountChanged)
public:
    explicit NotificationsViewModel(QObject* parent = nullptr);

    PagedListModel* rows() const { return m_rows; }
    int unreadCount() const { return m_unread; }

    // The swipe: marks the row read; a refusal only turns the row back (no notice).
    Q_INVOKABLE void markRead(const QString& name);
    // The tap: marks the row read, then opens the deal, lead or customer it is about, also when the
    // mark was refused; anything else stays on the list.
    Q_INVOKABLE void open(const QString& name);
    // Marks everything read; a failure changes nothing and shows nothing.
    Q_INVOKABLE void markAllRead();

Q_SIGNALS:
    void unreadCountChanged();

protected:
    void started() override;

private:
    // The row as the list holds it now; none when it is no longer shown.
    std::optional<AppNotification> shown(di::Container& container, const QString& name) const;

    PagedListModel* m_rows;
    int m_unread = 0;
};
