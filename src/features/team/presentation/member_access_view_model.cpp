/*
 * Words the question of a revoke or restore dialog and sends the matching write. m_restore picks
 * both the question and the controller call. submitNow() gives the base's send() a write with an
 * optional result, and whether that result is there picks the notice that done() carries.
 */
#include "features/team/presentation/member_access_view_model.h"

#include "core/logging/start_detached.h"
#include "features/team/application/member_actions_controller.h"
#include "features/team/presentation/member_actions_content.h"

#include <QPointer>

QString MemberAccessViewModel::message() const
{
    return l10n().format(m_restore ? QStringLiteral("teamReactivateConfirmMessage")
                                   : QStringLiteral("teamDeactivateConfirmMessage"),
                         {{QStringLiteral("name"), m_memberName}});
}

void MemberAccessViewModel::submit()
{
    // Becomes null with the view model, and the detached body then ends without a write.
    QPointer<MemberAccessViewModel> self(this);
    startDetached(category(), "Access not changed", [self]() -> QCoro::Task<void> {
        if (self)
            co_await self->submitNow();
    });
}

QCoro::Task<void> MemberAccessViewModel::submitNow()
{
    // A revocation answers with the sessions it closed; a restoration with nothing to tell.
    Write<std::optional<DeactivateResult>> write = [email = m_email, restoring = m_restore](
                                                       di::Container& container) -> QCoro::Task<std::optional<DeactivateResult>> {
        // The address and the flag were copied at the press, so a later setEmail() or setRestore()
        // does not change a write under way.
        const std::shared_ptr<TeamMemberActionsController> actions = container.read(teamMemberActionsProvider);
        if (restoring) {
            auto task = actions->reactivate(email);
            co_await std::move(task);
            co_return std::nullopt;
        }
        auto task = actions->deactivate(email);
        co_return co_await std::move(task);
    };
    Passed<std::optional<DeactivateResult>> written = [this](const std::optional<DeactivateResult>& revoked,
                                                             const AppLocalizations& l10n) {
        // Decided by the answer, not by m_restore, so the notice fits the write that ran: a result
        // with 3 closed sessions gives the revocation text with "3", std::nullopt the restoration
        // text.
        Q_EMIT done(revoked ? deactivateNotice(*revoked, l10n) : l10n.text(QStringLiteral("teamReactivateSuccess")));
    };
    auto sending = send<std::optional<DeactivateResult>>(std::move(write), std::move(written));
    co_await std::move(sending);
}
