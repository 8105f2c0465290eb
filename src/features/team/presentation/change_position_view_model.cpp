#include "features/team/presentation/change_position_view_model.h"

#include "core/logging/log_categories.h"
#include "core/logging/start_detached.h"
#include "core/presentation/failure_text.h"
#include "features/team/application/member_actions_controller.h"
#include "features/team/application/team_providers.h"
#include "features/team/presentation/invite_content.h"
#include "features/team/presentation/member_actions_content.h"
#include "l10n/app_localizations.h"

#include <QPointer>

ChangePositionViewModel::ChangePositionViewModel(QObject* parent)
    : ViewModel(logTeam, parent),
      m_rows(new RowListModel({"id", "label"}, this)),
      m_l10n(lookupAppLocalizations(QStringLiteral("en")))
{
}

void ChangePositionViewModel::started()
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

void ChangePositionViewModel::setEmail(const QString& email)
{
    if (m_email == email)
        return;
    m_email = email;
    Q_EMIT changed();
}

void ChangePositionViewModel::setMemberName(const QString& name)
{
    if (m_memberName == name)
        return;
    m_memberName = name;
    Q_EMIT changed();
}

void ChangePositionViewModel::setPositionId(const QString& id)
{
    if (m_positionId == id)
        return;
    m_positionId = id;
    // The member's own position stands as the choice until the user picks another.
    m_chosen = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    Q_EMIT changed();
}

QList<PositionOption> ChangePositionViewModel::offered() const { return offeredPositions(m_positions); }

QString ChangePositionViewModel::positionsPhase() const { return positionsPhaseName(positionsPhaseOf(m_positions)); }

int ChangePositionViewModel::positionIndex() const { return shownPositionIndex(offered(), m_chosen); }

void ChangePositionViewModel::rebuild()
{
    QList<QVariantMap> rows;
    for (const PositionOption& option : offered())
        rows.append({{QStringLiteral("id"), option.id}, {QStringLiteral("label"), option.localizedName(*m_l10n)}});
    m_rows->setRows(std::move(rows));
    Q_EMIT changed();
}

void ChangePositionViewModel::choosePosition(int index)
{
    const QList<PositionOption> options = offered();
    if (m_busy || index < 0 || index >= options.size())
        return;
    m_chosen = options[index].id;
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
    QPointer<di::Container> container(this->container());
    if (m_busy || !container)
        co_return;
    // The positions as they stand at the press; none while they load or after a failed read.
    const QList<PositionOption> options = offered();
    const std::optional<QString> position = positionToSend(options, m_chosen);
    if (!position)
        co_return;
    m_busy = true;
    m_errorText.clear();
    Q_EMIT changed();
    // The notice speaks the language of the press.
    const std::shared_ptr<const AppLocalizations> l10n = m_l10n;
    const QString name = m_memberName;
    QPointer<ChangePositionViewModel> self(this);
    std::optional<ChangePositionResult> result;
    std::exception_ptr failure;
    try {
        const std::shared_ptr<TeamMemberActionsController> actions = container->read(teamMemberActionsProvider);
        auto task = actions->changePosition(m_email, *position);
        result = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    // The dialog went while the move ran: no notice (the staff list is read again anyway).
    if (!self)
        co_return;
    if (failure) {
        m_busy = false;
        m_errorText = errorMessageOf(failure, *l10n);
        Q_EMIT changed();
        co_return;
    }
    Q_EMIT done(changePositionNotice(*result, options, name, *l10n));
}
