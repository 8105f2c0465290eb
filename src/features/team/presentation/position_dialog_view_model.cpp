/*
 * Keeps the positions' read and the user's pick, and works out the rest from these two. Each new
 * state of the read passes through relabel(), which rebuilds the rows and emits changed(). The
 * phase, the offered list and the shown index are computed at each call, so they cannot drift from
 * the read.
 */
#include "features/team/presentation/position_dialog_view_model.h"

#include "features/team/application/team_providers.h"

// The row model is a child of this object and is deleted with it.
PositionDialogViewModel::PositionDialogViewModel(QObject* parent)
    : TeamDialogViewModel(parent), m_rows(new RowListModel({"id", "label"}, this))
{
}

void PositionDialogViewModel::startDialog()
{
    // Watched for the dialog's life only: the read ends when the dialog closes.
    follow(teamPositionsProvider, [this](const di::AsyncValue<QList<PositionOption>>& next) {
        m_positions = next;
        relabel();
    });
}

QList<PositionOption> PositionDialogViewModel::offered() const { return offeredPositions(m_positions); }

QString PositionDialogViewModel::phase() const { return positionsPhaseOf(m_positions); }

int PositionDialogViewModel::positionIndex() const { return shownPositionIndex(offered(), m_chosen); }

void PositionDialogViewModel::relabel()
{
    QList<QVariantMap> rows;
    // Rows hold finished text, so a change of language needs them built again.
    for (const PositionOption& option : offered())
        rows.append({{QStringLiteral("id"), option.id}, {QStringLiteral("label"), option.localizedName(l10n())}});
    m_rows->setRows(std::move(rows));
    Q_EMIT changed();
}

void PositionDialogViewModel::choosePosition(int index)
{
    const QList<PositionOption> options = offered();
    if (busy() || index < 0 || index >= options.size())
        return;
    // The id is kept because an index would point to another position once a later read reorders
    // the list.
    m_chosen = options[index].id;
    Q_EMIT changed();
}
