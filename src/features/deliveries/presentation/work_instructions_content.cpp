/*
 * Turns one instruction row into the finished texts of its tile. Codes become names and labels
 * through the staff list, the channel names and the translations, while optional parts are tested
 * first, so a missing one leaves no trace in the result. It keeps no state: the same row, language
 * and names give the same tile.
 */
#include "features/deliveries/presentation/work_instructions_content.h"

#include "core/format/formatting.h"
#include "l10n/app_localizations.h"

#include <QStringList>

namespace {

// Takes the server's status, not the translated label, so the colour does not depend on the
// language.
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

// A true result also means the optional holds a value, which is why callers may dereference it
// straight after.
bool present(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

}  // namespace

namespace deliveries {

QString _elapsed(qint64 seconds)
{
    // Integer division cuts toward zero, as the answer time is read.
    if (seconds < 60)
        return QString::number(seconds) + u's';
    // For example 119 seconds gives "1m", 3599 gives "59m" and 7199 gives "1h".
    if (seconds < 3600)
        return QString::number(seconds / 60) + u'm';
    return QString::number(seconds / 3600) + u'h';
}

}  // namespace deliveries

InstructionTileContent InstructionTileContent::of(const WorkInstructionRow& row, const AppLocalizations& l10n,
                                                  const StaffNames& names)
{
    InstructionTileContent c;
    c.name = row.name;
    c.employee = names.nameOf(row.employeeUser);
    c.instruction = row.instruction;
    c.status = instructionStatusLabel(row.status, l10n);
    c.statusTone = instructionTone(row.status);
    QStringList meta;
    // The owner is a plain string that becomes an optional for this check, so only blankness can
    // leave it out.
    if (present(row.owner))
        meta << names.nameOf(row.owner);
    if (present(row.salesOrder))
        meta << *row.salesOrder;
    if (present(row.channel))
        meta << channelName(*row.channel);
    if (present(row.dueDate))
        meta << formatting::serverDate(*row.dueDate, l10n.localeName(), QStringLiteral("MMMd"), QStringLiteral("MMMdHm"));
    c.meta = meta.join(QStringLiteral(" · "));
    if (present(row.response))
        c.response = u'«' + *row.response + u'»';
    // Tests whether a number is there, not whether it is above zero, so an answer within the same
    // second still gets its line.
    if (row.responseSeconds)
        c.answerTime = l10n.text(QStringLiteral("workInstructionAnsweredIn")) + u' '
                       + deliveries::_elapsed(*row.responseSeconds);
    return c;
}
