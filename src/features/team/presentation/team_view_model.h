#pragma once
// The team screen: the staff list in its two sections with what each card shows, the list's state,
// and the right to manage staff as far as the screen shows it (the owner-only banner).
//
//   TeamViewModel { id: team }
//   team.phase                 // "loading", "error" or "content"
//   team.form                  // "empty" or "lists" with content
//   Repeater { model: team.active; TeamMemberCard {} }
//   team.refresh()             // Retry, a pull, F5 / Ctrl+R, "Try again"

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/team/domain/team_models.h"

#include <QList>
#include <memory>
#include <optional>

class AppLocalizations;

class TeamViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "loading" for a first read and for one that follows a session change; a re-read keeps the
    // list ("content") or the error view ("error") until its answer, and a failed one shows "error".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The staff list is being read again behind what is shown.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorKind READ errorKind NOTIFY changed)
    // "empty" (nobody else on staff) or "lists".
    Q_PROPERTY(QString form READ form NOTIFY changed)
    // The server let the user manage staff.
    Q_PROPERTY(bool canInvite READ canInvite NOTIFY changed)
    // The server said no: the owner-only banner shows.
    Q_PROPERTY(bool ownerOnly READ ownerOnly NOTIFY changed)
    // Roles: email, initial, name, positionLine, chipLabel, chipIntent, revoked; action ("none",
    // "menu" or "restore"), memberName (the member in the dialogs' texts), positionId.
    Q_PROPERTY(RowListModel* active READ active CONSTANT)
    Q_PROPERTY(RowListModel* deactivated READ deactivated CONSTANT)
public:
    explicit TeamViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    bool refreshing() const { return m_refreshing; }
    QString error() const { return m_error; }
    QString errorKind() const { return m_errorKind; }
    QString form() const { return m_form; }
    bool canInvite() const { return m_canInvite; }
    bool ownerOnly() const { return m_ownerOnly; }
    RowListModel* active() const { return m_active; }
    RowListModel* deactivated() const { return m_deactivated; }

    // Reads the staff list again, never the right.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    void apply(const di::AsyncValue<QList<TeamMember>>& value);
    void rebuildRows();

    QString m_phase = QStringLiteral("loading");
    bool m_refreshing = false;
    // A re-read asked for on this screen: an error view stays until its answer.
    bool m_rereading = false;
    QString m_error;
    QString m_errorKind;
    QString m_form = QStringLiteral("empty");
    bool m_canInvite = false;
    bool m_ownerOnly = false;
    // The signed-in user's address, trimmed and lower-cased: no action on the user's own card.
    std::optional<QString> m_currentEmail;
    RowListModel* m_active;
    RowListModel* m_deactivated;
    QList<TeamMember> m_members;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
