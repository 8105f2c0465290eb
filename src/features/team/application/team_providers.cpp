#include "features/team/application/team_providers.h"

#include "core/api/api_providers.h"
#include "core/auth/session_controller.h"

#include <QPointer>
#include <chrono>
#include <qcoro/qcorotimer.h>

constinit const di::Provider<std::shared_ptr<TeamRepository>> teamRepositoryProvider(
    u"teamRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<TeamRepository>(ref.watch(frappeClientProvider)); });

constinit const di::FutureProvider<QList<TeamMember>> teamMembersProvider(
    u"teamMembersProvider",
    [](di::Ref ref) { return ref.watch(teamRepositoryProvider)->fetchTeamMembers(); },
    di::Lifetime::AutoDispose);

constinit const di::FutureProvider<QList<PositionOption>> teamPositionsProvider(
    u"teamPositionsProvider",
    [](di::Ref ref) { return ref.watch(teamRepositoryProvider)->fetchPositions(); },
    di::Lifetime::AutoDispose);

namespace {

QCoro::Task<bool> mayNot() { co_return false; }

QCoro::Task<bool> askServer(di::Ref ref)
{
    // A session change tells its dependents one after another: this read may be rebuilt before
    // the client and the repository of the old session are let go. One turn of the event loop
    // later they are, so the repository read then belongs to the session that was watched.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!ref.mounted())
        co_return false;  // a newer session's read replaces this one; its value is dropped
    const std::shared_ptr<TeamRepository> repository = ref.read(teamRepositoryProvider);
    co_return co_await repository->canInvite();
}

}  // namespace

constinit const di::FutureProvider<bool> canInviteProvider(
    u"canInviteProvider",
    [](di::Ref ref) -> QCoro::Task<bool> {
        const di::AsyncValue<Session> session = ref.watch(sessionProvider);
        // A restore under way may still show the previous session: only a settled one is asked about.
        if (session.isLoading() || !session.value() || !session.value()->signedIn())
            return mayNot();
        return askServer(ref);
    },
    di::Lifetime::AutoDispose);
