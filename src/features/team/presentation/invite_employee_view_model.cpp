/*
 * Turns the invite form into one server write and the texts around it. submit() starts submitNow()
 * detached; submitNow() judges the address and the position, publishes both results through
 * changed(), and only then builds the write and hands it to the base's send(). The error getters
 * read the two stored flags, so a message stands until the next send judges the form again. A
 * success leaves through invited(), a failure as text made by inviteFailureText.
 */
#include "features/team/presentation/invite_employee_view_model.h"

#include "core/logging/start_detached.h"
#include "features/team/application/team_controller.h"
#include "features/team/application/team_providers.h"

#include <QPointer>

QString InviteEmployeeViewModel::positionDescription() const
{
    // One snapshot of the list serves both the index and the lookup, so the index fits it; a
    // negative one means no row is shown.
    const QList<PositionOption> options = offered();
    const int index = shownPositionIndex(options, chosen());
    return index < 0 ? QString() : options[index].localizedDescription(l10n());
}

QString InviteEmployeeViewModel::emailError() const
{
    return m_emailInvalid ? l10n().text(QStringLiteral("teamInviteEmailInvalid")) : QString();
}

QString InviteEmployeeViewModel::positionError() const
{
    return m_positionMissing ? l10n().text(QStringLiteral("teamPositionLabel")) : QString();
}

void InviteEmployeeViewModel::submit(const QString& email, const QString& firstName)
{
    // The coroutine holds a QPointer: if the view model is destroyed before the body runs, self is
    // null and nothing is sent.
    QPointer<InviteEmployeeViewModel> self(this);
    startDetached(category(), "Invitation not sent", [self, email, firstName]() -> QCoro::Task<void> {
        if (self)
            co_await self->submitNow(email, firstName);
    });
}

// The strings are taken by value because a coroutine can outlive the call that started it;
// references could dangle after a suspension.
QCoro::Task<void> InviteEmployeeViewModel::submitNow(QString email, QString firstName)
{
    if (busy() || !container())
        co_return;
    // The form: each check shows its message under its field. The position is checked only where a
    // list is shown.
    const QList<PositionOption> options = offered();
    // Both checks run before either can stop the send, so one press shows both messages.
    m_emailInvalid = !isInviteEmailValid(email);
    // A missing id and one made of blanks count alike. Outside "content" the flag turns false,
    // which also clears the message of an earlier send.
    m_positionMissing = phase() == QLatin1String("content")
                        && shownPositionId(options, chosen()).value_or(QString()).trimmed().isEmpty();
    // Emitted ahead of the early return, or the messages of a failed check would not reach the
    // bindings.
    Q_EMIT changed();
    if (m_emailInvalid || m_positionMissing)
        co_return;
    // No positions on offer (still loading, or the read failed): nothing can be sent.
    const std::optional<QString> position = positionToSend(options, chosen());
    if (!position)
        co_return;

    // The write captures trimmed copies and not this view model, so it does not depend on the
    // dialog while it runs.
    Write<TeamInviteResult> invite = [email = email.trimmed(), firstName = firstName.trimmed(),
                                      position = *position](di::Container& container) -> QCoro::Task<TeamInviteResult> {
        const auto controller = container.notifier(teamInviteControllerProvider);
        auto task = controller->invite(email, firstName, position);
        co_return co_await std::move(task);
    };
    Passed<TeamInviteResult> opened = [this](const TeamInviteResult& result, const AppLocalizations& l10n) {
        const InviteSuccessContent done = InviteSuccessContent::of(result, l10n);
        Q_EMIT invited({{QStringLiteral("user"), done.user},
                        {QStringLiteral("message"), done.message},
                        {QStringLiteral("nextStep"), done.nextStep},
                        {QStringLiteral("showsNextStep"), done.showsNextStep},
                        {QStringLiteral("passwordNotSet"), done.passwordNotSet}});
    };
    auto sending = send<TeamInviteResult>(std::move(invite), std::move(opened), inviteFailureText);
    co_await std::move(sending);
}
