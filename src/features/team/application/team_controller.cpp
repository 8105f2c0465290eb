#include "features/team/application/team_controller.h"

#include "features/team/application/team_providers.h"

#include <QPointer>

QCoro::Task<std::optional<TeamInviteResult>> TeamInviteController::build(di::Ref)
{
    co_return std::nullopt;
}

QCoro::Task<TeamInviteResult> TeamInviteController::invite(QString email, QString firstName, QString position)
{
    using State = di::AsyncValue<std::optional<TeamInviteResult>>;
    // Kept alive across the call; a controller replaced meanwhile no longer speaks for the provider.
    const auto self = shared_from_this();
    QPointer<di::Container> container = this->container();
    setState(State::loading());
    try {
        // Read now, not watched: the repository of the session as it is at the moment of sending.
        const std::shared_ptr<TeamRepository> repository = ref().read(teamRepositoryProvider);
        const TeamInviteResult result =
            co_await repository->inviteEmployee(std::move(email), std::move(firstName), std::move(position));
        self->setState(State::data(result));
        if (container)
            container->invalidate(teamMembersProvider);
        co_return result;
    } catch (...) {
        self->setState(State::error(std::current_exception()));
        throw;
    }
}

constinit const di::AsyncNotifierProvider<TeamInviteController> teamInviteControllerProvider(
    u"teamInviteControllerProvider",
    [](di::Ref) { return std::make_shared<TeamInviteController>(); });
