#pragma once
// The three writes a member card's dialogs make: a move to another position, a revocation of access
// (which also ends the member's sessions) and a restoration. Held by the container, not by a dialog:
// what follows a success, the staff list read again, happens even when the dialog that asked has
// gone meanwhile. Failures pass to the caller unchanged, and then nothing is read again.
//
//   const auto actions = container.read(teamMemberActionsProvider);
//   const DeactivateResult done = co_await actions->deactivate(member.email);

#include "core/di/container.h"
#include "features/team/data/team_repository.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

class TeamMemberActionsController {
public:
    explicit TeamMemberActionsController(di::Container* container) : m_container(container) {}

    QCoro::Task<ChangePositionResult> changePosition(QString email, QString position) const;
    QCoro::Task<DeactivateResult> deactivate(QString email) const;
    QCoro::Task<ReactivateResult> reactivate(QString email) const;

private:
    QPointer<di::Container> m_container;
};

extern const di::Provider<std::shared_ptr<TeamMemberActionsController>> teamMemberActionsProvider;
