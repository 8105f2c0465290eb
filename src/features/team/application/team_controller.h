#pragma once
// Sends invitations for the invite dialog and keeps the last one's outcome: none before the first,
// loading while one runs, then the server's answer or the failure.
//
//   const TeamInviteResult sent = co_await container.notifier(teamInviteControllerProvider)
//                                     ->invite(email, firstName, position.id);

#include "core/di/container.h"
#include "features/team/data/team_repository.h"

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class TeamInviteController : public di::AsyncNotifier<std::optional<TeamInviteResult>>,
                             public std::enable_shared_from_this<TeamInviteController> {
public:
    QCoro::Task<std::optional<TeamInviteResult>> build(di::Ref ref) override;

    // Passes the three texts on to the session's repository as they are. On success the staff list
    // is read again; a failure is both the state and thrown to the caller.
    QCoro::Task<TeamInviteResult> invite(QString email, QString firstName, QString position);
};

extern const di::AsyncNotifierProvider<TeamInviteController> teamInviteControllerProvider;
