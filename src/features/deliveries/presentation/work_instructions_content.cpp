#include "features/deliveries/presentation/work_instructions_content.h"

#include "l10n/app_localizations.h"

#include <QStringList>

namespace {

QString instructionTone(const QString& status)
{
    if (status == WorkInstructionRow::acknowledged || status == WorkInstructionRow::completed)
        return QStringLiteral("success");
    if (status == WorkInstructionRow::rejected)
        return QStringLiteral("danger");
    if (status == WorkInstructionRow::clarificationRequested)
        return QStringLiteral("warning");
    return QStringLiteral("muted");
}

bool present(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

}  // namespace

namespace deliveries {

QString _elapsed(qint64 seconds)
{
    // Integer division cuts toward zero, as the answer time is read.
    if (seconds < 60)
        return QString::number(seconds) + u's';
    if (seconds < 3600)
        return QString::number(seconds / 60) + u'm';
    return QString::number(seconds / 3600) + u'h';
}

}  // namespace deliveries

InstructionTileContent InstructionTileContent::of(const WorkInstructionRow& row, const AppLocalizations& l10n)
{
    InstructionTileContent c;
    c.name = row.name;
    c.employee = row.employeeUser;
    c.instruction = row.instruction;
    c.status = row.status;
    c.statusTone = instructionTone(row.status);
    QStringList meta;
    if (present(row.owner))
        meta << row.owner;
    for (const std::optional<QString>& part : {row.salesOrder, row.channel, row.dueDate})
        if (present(part))
            meta << *part;
    c.meta = meta.join(QStringLiteral(" · "));
    if (present(row.response))
        c.response = u'«' + *row.response + u'»';
    if (row.responseSeconds)
        c.answerTime = l10n.text(QStringLiteral("workInstructionAnsweredIn")) + u' '
                       + deliveries::_elapsed(*row.responseSeconds);
    return c;
}
