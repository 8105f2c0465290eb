#pragma once
// What the command queue screen shows of the outbox's latest snapshot: the waiting commands
// numbered in queue order, the refused ones with their reasons, the section titles and which
// actions exist; and the actions themselves ("Send now", "Got it, remove", "Remove all").

#include "core/outbox/pending_mutation.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/outbox/presentation/outbox_command_info.h"


#include <memory>

class AppLocalizations;

struct OutboxScreenContent {
    struct Pending {
        int position = 0;  // 1-based, queue order
        OutboxCommandInfo info;
    };
    struct Refused {
        QString key;
        OutboxCommandInfo info;
        QString reason;  // the full line: "A queued command was refused: ..."
    };
    bool empty = true;
    bool showsSendNow = false;
    bool showsRemoveAll = false;
    QString pendingTitle;  // empty without waiting commands
    QString refusedTitle;  // empty without refused commands
    // Part of the stored queue could not be read: a title and a line that say so; empty otherwise.
    QString unreadableTitle;
    QString unreadableMessage;
    QList<Pending> pending;
    QList<Refused> refused;

    static OutboxScreenContent of(const OutboxSnapshot& snapshot, const AppLocalizations& l10n);
};

class OutboxViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // The screen's state view: "empty" without a command kept, else "content". The queue is at hand
    // in storage; it is never waited for.
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(bool showsSendNow READ showsSendNow NOTIFY changed)
    Q_PROPERTY(bool showsRemoveAll READ showsRemoveAll NOTIFY changed)
    Q_PROPERTY(QString pendingTitle READ pendingTitle NOTIFY changed)
    Q_PROPERTY(QString refusedTitle READ refusedTitle NOTIFY changed)
    Q_PROPERTY(QString unreadableTitle READ unreadableTitle NOTIFY changed)
    Q_PROPERTY(QString unreadableMessage READ unreadableMessage NOTIFY changed)
    // Roles position, title, icon, details.
    Q_PROPERTY(RowListModel* pending READ pending CONSTANT)
    // Roles key, title, icon, details, reason.
    Q_PROPERTY(RowListModel* refused READ refused CONSTANT)
public:
    explicit OutboxViewModel(QObject* parent = nullptr);

    bool empty() const { return m_content.empty; }
    QString phase() const { return AsyncState::decide({.hasValue = true, .empty = m_content.empty}); }
    bool showsSendNow() const { return m_content.showsSendNow; }
    bool showsRemoveAll() const { return m_content.showsRemoveAll; }
    QString pendingTitle() const { return m_content.pendingTitle; }
    QString refusedTitle() const { return m_content.refusedTitle; }
    QString unreadableTitle() const { return m_content.unreadableTitle; }
    QString unreadableMessage() const { return m_content.unreadableMessage; }
    RowListModel* pending() const { return m_pending; }
    RowListModel* refused() const { return m_refused; }

    // Starts a flush with the client of this moment, without waiting; a flush under way makes it
    // do nothing.
    Q_INVOKABLE void sendNow();
    Q_INVOKABLE void dismiss(const QString& key);
    Q_INVOKABLE void clearRejected();

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    void rebuild();

    OutboxSnapshot m_snapshot;
    std::shared_ptr<const AppLocalizations> m_l10n;
    OutboxScreenContent m_content;
    RowListModel* m_pending;
    RowListModel* m_refused;
};
