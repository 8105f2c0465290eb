#pragma once
// The team feature's providers.

#include "core/di/container.h"
#include "features/team/data/team_repository.h"

#include <QList>
#include <memory>

// Rebuilt with the client, so every session change reads the staff list anew.
extern const di::Provider<std::shared_ptr<TeamRepository>> teamRepositoryProvider;

// The staff list; released once no screen watches it, so a picker opened later reads it afresh.
extern const di::FutureProvider<QList<TeamMember>> teamMembersProvider;
