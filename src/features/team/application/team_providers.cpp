#include "features/team/application/team_providers.h"

#include "core/api/api_providers.h"

const di::Provider<std::shared_ptr<TeamRepository>> teamRepositoryProvider(
    QStringLiteral("teamRepositoryProvider"),
    [](di::Ref ref) { return std::make_shared<TeamRepository>(ref.watch(frappeClientProvider)); });

const di::FutureProvider<QList<TeamMember>> teamMembersProvider(
    QStringLiteral("teamMembersProvider"),
    [](di::Ref ref) { return ref.watch(teamRepositoryProvider)->fetchTeamMembers(); },
    di::Lifetime::AutoDispose);
