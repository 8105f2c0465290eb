#pragma once
// The change-position dialog of one member: the positions on offer (PositionDialogViewModel), the
// one shown, and the move sent through TeamMemberActionsController.
//
//   ChangePositionViewModel { id: move; email: card.email; memberName: card.memberName;
//                             positionId: card.positionId; onDone: (notice) => ... }
//   move.choosePosition(index); move.submit()
//
// The member's own position is the choice at the start: "Save Position" without a pick sends it,
// also when the server does not offer it (the list then shows its first entry), so saving never
// moves anyone to a position the user did not pick.

#include "features/team/presentation/position_dialog_view_model.h"

#include <qcoro/qcorotask.h>

class ChangePositionViewModel : public PositionDialogViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    // The member in the notice: the display name, else the first name.
    Q_PROPERTY(QString memberName READ memberName WRITE setMemberName NOTIFY changed)
    // The member's current position id: the choice until the user picks another.
    Q_PROPERTY(QString positionId READ positionId WRITE setPositionId NOTIFY changed)
public:
    explicit ChangePositionViewModel(QObject* parent = nullptr) : PositionDialogViewModel(parent) {}

    QString email() const { return m_email; }
    void setEmail(const QString& email) { assign(m_email, email); }
    QString memberName() const { return m_memberName; }
    void setMemberName(const QString& name) { assign(m_memberName, name); }
    QString positionId() const { return m_positionId; }
    void setPositionId(const QString& id);

    // Sends the move; nothing while one runs.
    Q_INVOKABLE void submit();
    // The same, for callers that wait for the end (tests).
    QCoro::Task<void> submitNow();

Q_SIGNALS:
    // The move went through (the staff list is being read again): the dialog closes with `notice`.
    void done(const QString& notice);

private:
    QString m_email;
    QString m_memberName;
    QString m_positionId;
};
