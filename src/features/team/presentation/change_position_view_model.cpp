/*
 * Sends one member's move to another position and reports it with a notice. The choice starts as
 * the member's own position. A press takes the choice and the offered list as they stand, hands
 * send() the request and what follows its success, and waits for the end.
 */
#include "features/team/presentation/change_position_view_model.h"

#include "core/logging/start_detached.h"
#include "features/team/application/member_actions_controller.h"
#include "features/team/presentation/member_actions_content.h"

#include <QPointer>

void ChangePositionViewModel::setPositionId(const QString& id)
{
    // Setting the same id again returns early, so it does not wipe out a pick the user has made; a
    // different id replaces the pick.
    if (m_positionId == id)
        return;
    m_positionId = id;
    // The member's own position stands as the choice until the user picks another.
    setChosen(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
    Q_EMIT changed();
}

void ChangePositionViewModel::submit()
{
    QPointer<ChangePositionViewModel> self(this);
    startDetached(category(), "Position not changed", [self]() -> QCoro::Task<void> {
        if (self)
            co_await self->submitNow();
    });
}

QCoro::Task<void> ChangePositionViewModel::submitNow()
{
    // The positions as they stand at the press; none while they load or after a failed read.
    const QList<PositionOption> options = offered();
    const std::optional<QString> position = positionToSend(options, chosen());
    if (!position)
        co_return;
    // Address and position are copied in, so later changes to the properties do not alter a move
    // already being sent.
    Write<ChangePositionResult> move = [email = m_email, position = *position](
                                           di::Container& container) -> QCoro::Task<ChangePositionResult> {
        const std::shared_ptr<TeamMemberActionsController> actions = container.read(teamMemberActionsProvider);
        auto task = actions->changePosition(email, position);
        co_return co_await std::move(task);
    };
    Passed<ChangePositionResult> moved = [this, options, name = m_memberName](const ChangePositionResult& result,
                                                                               const AppLocalizations& l10n) {
        Q_EMIT done(changePositionNotice(result, options, name, l10n));
    };
    auto sending = send<ChangePositionResult>(std::move(move), std::move(moved));
    co_await std::move(sending);
}
