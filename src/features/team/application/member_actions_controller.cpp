#include "features/team/application/member_actions_controller.h"

#include "core/config/app_config.h"
#include "features/team/application/team_providers.h"

namespace {

// The repository of the session as it is at the moment of the call.
std::shared_ptr<TeamRepository> repositoryOf(const QPointer<di::Container>& container)
{
    if (!container)
        throw StateError(QStringLiteral("The staff actions outlived their container."));
    return container->read(teamRepositoryProvider);
}

// What a write changed is read again, never patched here. A container gone meanwhile has no list left
// to read.
void rereadStaff(const QPointer<di::Container>& container)
{
    if (container)
        container->invalidate(teamMembersProvider);
}

}  // namespace

// The coroutines copy the container guard before their first suspension and never touch `this`
// afterwards: the controller is a provider's value and may be replaced while they wait.

QCoro::Task<ChangePositionResult> TeamMemberActionsController::changePosition(QString email, QString position) const
{
    const QPointer<di::Container> container = m_container;
    const std::shared_ptr<TeamRepository> repository = repositoryOf(container);
    auto task = repository->changePosition(std::move(email), std::move(position));
    ChangePositionResult result = co_await std::move(task);
    rereadStaff(container);
    co_return result;
}

QCoro::Task<DeactivateResult> TeamMemberActionsController::deactivate(QString email) const
{
    const QPointer<di::Container> container = m_container;
    const std::shared_ptr<TeamRepository> repository = repositoryOf(container);
    auto task = repository->deactivate(std::move(email));
    DeactivateResult result = co_await std::move(task);
    rereadStaff(container);
    co_return result;
}

QCoro::Task<ReactivateResult> TeamMemberActionsController::reactivate(QString email) const
{
    const QPointer<di::Container> container = m_container;
    const std::shared_ptr<TeamRepository> repository = repositoryOf(container);
    auto task = repository->reactivate(std::move(email));
    ReactivateResult result = co_await std::move(task);
    rereadStaff(container);
    co_return result;
}

constinit const di::Provider<std::shared_ptr<TeamMemberActionsController>> teamMemberActionsProvider(
    u"teamMemberActionsProvider",
    [](di::Ref ref) { return std::make_shared<TeamMemberActionsController>(&ref.container()); });
