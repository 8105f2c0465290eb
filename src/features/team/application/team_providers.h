#pragma once
// The team feature's reads in the container. Each read is released once nothing watches it, so a
// screen or dialog opened later asks the server afresh, and a session change reads them again.

#include "core/di/container.h"
#include "features/team/data/team_repository.h"

#include <QList>
#include <memory>

// Rebuilt with the client, so every session change reads the staff list anew.
extern const di::Provider<std::shared_ptr<TeamRepository>> teamRepositoryProvider;

// The staff list; released once no screen watches it, so a picker opened later reads it afresh.
extern const di::FutureProvider<QList<TeamMember>> teamMembersProvider;

// The positions an invitation or a move may give.
extern const di::FutureProvider<QList<PositionOption>> teamPositionsProvider;

// Whether the signed-in user may manage staff. Follows the session itself: false, without asking,
// while the session restores or nobody is signed in; otherwise asked once per session with that
// session's own credentials.
extern const di::FutureProvider<bool> canInviteProvider;
