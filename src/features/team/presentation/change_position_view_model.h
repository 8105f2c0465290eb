#pragma once
// The change-position dialog of one member: the positions on offer (read while the dialog is open),
// the one shown, and the move sent through TeamMemberActionsController.
//
//   ChangePositionViewModel { id: move; email: card.email; memberName: card.memberName;
//                             positionId: card.positionId; onDone: (notice) => ... }
//   move.choosePosition(index); move.submit()
//
// The member's own position is the choice at the start: "Save Position" without a pick sends it,
// also when the server does not offer it (the list then shows its first entry), so saving never
// moves anyone to a position the user did not pick.

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/team/domain/team_models.h"

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class AppLocalizations;

class ChangePositionViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    // The member in the notice: the display name, else the first name.
    Q_PROPERTY(QString memberName READ memberName WRITE setMemberName NOTIFY changed)
    // The member's current position id: the choice until the user picks another.
    Q_PROPERTY(QString positionId READ positionId WRITE setPositionId NOTIFY changed)
    // "loading", "failed" or "loaded".
    Q_PROPERTY(QString positionsPhase READ positionsPhase NOTIFY changed)
    // The offered positions in the server's order: id, label.
    Q_PROPERTY(RowListModel* positions READ positions CONSTANT)
    // The row the list shows; -1 for none.
    Q_PROPERTY(int positionIndex READ positionIndex NOTIFY changed)
    // Why the last move failed; "" hides the box.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    explicit ChangePositionViewModel(QObject* parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString memberName() const { return m_memberName; }
    void setMemberName(const QString& name);
    QString positionId() const { return m_positionId; }
    void setPositionId(const QString& id);
    QString positionsPhase() const;
    RowListModel* positions() const { return m_rows; }
    int positionIndex() const;
    QString errorText() const { return m_errorText; }
    bool busy() const { return m_busy; }

    // Picks the offered position at `index`; nothing while busy or for a row that is not there.
    Q_INVOKABLE void choosePosition(int index);
    // Sends the move; nothing while one runs.
    Q_INVOKABLE void submit();
    // The same, for callers that wait for the end (tests).
    QCoro::Task<void> submitNow();

Q_SIGNALS:
    void changed();
    // The move went through (the staff list is being read again): the dialog closes with `notice`.
    void done(const QString& notice);

protected:
    void started() override;

private:
    void rebuild();
    QList<PositionOption> offered() const;

    QString m_email;
    QString m_memberName;
    QString m_positionId;
    std::optional<QString> m_chosen;
    RowListModel* m_rows;
    di::AsyncValue<QList<PositionOption>> m_positions = di::AsyncValue<QList<PositionOption>>::loading();
    QString m_errorText;
    bool m_busy = false;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
