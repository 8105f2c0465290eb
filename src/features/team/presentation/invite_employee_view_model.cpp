#include "features/team/presentation/invite_employee_view_model.h"

#include "core/logging/log_categories.h"
#include "core/logging/start_detached.h"
#include "features/team/application/team_controller.h"
#include "features/team/application/team_providers.h"
#include "features/team/presentation/invite_content.h"
#include "l10n/app_localizations.h"

#include <QPointer>

InviteEmployeeViewModel::InviteEmployeeViewModel(QObject* parent)
    : ViewModel(logTeam, parent),
      m_rows(new RowListModel({"id", "label"}, this)),
      m_l10n(lookupAppLocalizations(QStringLiteral("en")))
{
}

void InviteEmployeeViewModel::started()
{
    if (!container())
        return;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        if (!l10n)
            return;
        m_l10n = l10n;
        rebuild();
    });
    // Watched for the dialog's life only: the read ends when the dialog closes.
    follow(teamPositionsProvider, [this](const di::AsyncValue<QList<PositionOption>>& next) {
        m_positions = next;
        rebuild();
    });
}

QList<PositionOption> InviteEmployeeViewModel::offered() const { return offeredPositions(m_positions); }

QString InviteEmployeeViewModel::positionsPhase() const { return positionsPhaseName(positionsPhaseOf(m_positions)); }

int InviteEmployeeViewModel::positionIndex() const { return shownPositionIndex(offered(), m_chosen); }

QString InviteEmployeeViewModel::positionDescription() const
{
    const QList<PositionOption> options = offered();
    const int index = shownPositionIndex(options, m_chosen);
    return index < 0 ? QString() : options[index].localizedDescription(*m_l10n);
}

QString InviteEmployeeViewModel::emailError() const
{
    return m_emailInvalid ? m_l10n->text(QStringLiteral("teamInviteEmailInvalid")) : QString();
}

QString InviteEmployeeViewModel::positionError() const
{
    return m_positionMissing ? m_l10n->text(QStringLiteral("teamPositionLabel")) : QString();
}

void InviteEmployeeViewModel::rebuild()
{
    QList<QVariantMap> rows;
    for (const PositionOption& option : offered())
        rows.append({{QStringLiteral("id"), option.id}, {QStringLiteral("label"), option.localizedName(*m_l10n)}});
    m_rows->setRows(std::move(rows));
    Q_EMIT changed();
}

void InviteEmployeeViewModel::choosePosition(int index)
{
    const QList<PositionOption> options = offered();
    if (m_busy || index < 0 || index >= options.size())
        return;
    m_chosen = options[index].id;
    Q_EMIT changed();
}

void InviteEmployeeViewModel::submit(const QString& email, const QString& firstName)
{
    QPointer<InviteEmployeeViewModel> self(this);
    startDetached(category(), "Invitation not sent", [self, email, firstName]() -> QCoro::Task<void> {
        if (self)
            co_await self->submitNow(email, firstName);
    });
}

QCoro::Task<void> InviteEmployeeViewModel::submitNow(QString email, QString firstName)
{
    QPointer<di::Container> container(this->container());
    if (m_busy || !container)
        co_return;
    // The form: each check shows its message under its field. The position is checked only where a
    // list is shown.
    const QList<PositionOption> options = offered();
    m_emailInvalid = !isInviteEmailValid(email);
    m_positionMissing = positionsPhaseOf(m_positions) == PositionsPhase::loaded
                        && shownPositionId(options, m_chosen).value_or(QString()).trimmed().isEmpty();
    Q_EMIT changed();
    if (m_emailInvalid || m_positionMissing)
        co_return;
    // No positions on offer (still loading, or the read failed): nothing can be sent.
    const std::optional<QString> position = positionToSend(options, m_chosen);
    if (!position)
        co_return;

    m_busy = true;
    m_errorText.clear();
    Q_EMIT changed();
    // The outcome is told in the language of the press.
    const std::shared_ptr<const AppLocalizations> l10n = m_l10n;
    QPointer<InviteEmployeeViewModel> self(this);
    std::optional<TeamInviteResult> result;
    std::exception_ptr failure;
    try {
        const auto controller = container->notifier(teamInviteControllerProvider);
        auto task = controller->invite(email.trimmed(), firstName.trimmed(), *position);
        result = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    // The dialog went while the invitation ran: nothing opens (the staff list is read again anyway).
    if (!self)
        co_return;
    if (failure) {
        m_busy = false;
        m_errorText = inviteFailureText(failure, *l10n);
        Q_EMIT changed();
        co_return;
    }
    // Busy stays on: the dialog closes.
    const InviteSuccessContent done = InviteSuccessContent::of(*result, *l10n);
    Q_EMIT invited({{QStringLiteral("user"), done.user},
                    {QStringLiteral("message"), done.message},
                    {QStringLiteral("nextStep"), done.nextStep},
                    {QStringLiteral("showsNextStep"), done.showsNextStep},
                    {QStringLiteral("passwordNotSet"), done.passwordNotSet}});
}
