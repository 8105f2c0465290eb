#pragma once
// What the work instructions screen shows of one instruction, decided here and tested as tables: the
// status colour, the meta line, the quoted answer and how fast it came.
//
//   const InstructionTileContent tile = InstructionTileContent::of(row, l10n, names);
//   tile.meta         // "Айгерим Нурланова · SO-0001 · Telegram · Mar 5", or the owner alone
//   tile.answerTime   // "Answered in 2m"; "" without response seconds
//   deliveries::_elapsed(3600)   // "1h"

#include "features/deliveries/domain/work_instruction_row.h"
#include "features/deliveries/presentation/operations_labels.h"

#include <QString>

class AppLocalizations;

namespace deliveries {

// An answer time as a short text, the same in every language: under a minute in seconds ("59s", and
// a negative number too), under an hour in whole minutes ("59m"), else in whole hours ("24h"), each
// cut toward zero.
QString _elapsed(qint64 seconds);

}  // namespace deliveries

struct InstructionTileContent {
    QString name;
    QString employee;     // the employee by name; the e-mail when the staff list has no one by it
    QString instruction;
    QString status;       // in the active language when the list tells it apart, else as written
    // "success" (Acknowledged, Completed), "danger" (Rejected), "warning" (Clarification Requested),
    // else "muted", the empty status included.
    QString statusTone;
    // The owner (by name), then the sales order, the channel's name and the due date ("MMMd" in the
    // language's format; a text that is no date as written) where present, joined by " · "; a blank
    // part is left out rather than shown as a dangling " · ".
    QString meta;
    QString response;     // the answer between "«" and "»"; "" without an answer (or a blank one)
    QString answerTime;   // "Answered in" and `_elapsed`; "" without response seconds (0 shows "0s")

    bool operator==(const InstructionTileContent&) const = default;

    static InstructionTileContent of(const WorkInstructionRow& row, const AppLocalizations& l10n,
                                     const StaffNames& names = {});
};
