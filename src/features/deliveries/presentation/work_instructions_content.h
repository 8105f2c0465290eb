#pragma once
// What the work instructions screen shows of one instruction, decided here and tested as tables: the
// status colour, the meta line, the quoted answer and how fast it came.
//
//   const InstructionTileContent tile = InstructionTileContent::of(row, l10n);
//   tile.meta         // "owner@tavrin.kz · SO-0001 · telegram · 2026-03-05", or the owner alone
//   tile.answerTime   // "Answered in 2m"; "" without response seconds
//   deliveries::_elapsed(3600)   // "1h"

#include "features/deliveries/domain/work_instruction_row.h"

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
    QString employee;     // the employee user, as the server writes it
    QString instruction;
    QString status;       // as the server writes it
    // "success" (Acknowledged, Completed), "danger" (Rejected), "warning" (Clarification Requested),
    // else "muted", the empty status included.
    QString statusTone;
    // The owner, then the sales order, the channel and the due date where present, joined by " · ";
    // a blank part is left out rather than shown as a dangling " · ".
    QString meta;
    QString response;     // the answer between "«" and "»"; "" without an answer (or a blank one)
    QString answerTime;   // "Answered in" and `_elapsed`; "" without response seconds (0 shows "0s")

    bool operator==(const InstructionTileContent&) const = default;

    static InstructionTileContent of(const WorkInstructionRow& row, const AppLocalizations& l10n);
};
