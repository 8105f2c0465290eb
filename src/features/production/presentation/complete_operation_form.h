#pragma once
// The rules of the complete-operation dialog, decided here so that a test reaches them without QML:
// the quantity it proposes, how a typed quantity is read and checked, the piece-rate hint, and what
// the user is told after the server's answer.

#include "features/production/domain/complete_operation_result.h"

#include <QString>
#include <optional>

class AppLocalizations;

namespace completeOperation {

// Tenge per unit made: a fixed rate for the hint only, read from nowhere.
inline constexpr double kPieceRate = 150;

// What the order still lacks (order quantity minus completed, never below 0), else the whole
// order quantity; whole values without a fraction ("6"), others in the shortest form ("2.5").
QString initialQuantity(double orderQty, double completedQty);

// A plain decimal with a point ("3", "2.5", ".5"), trimmed; anything else (a comma, a sign, an
// exponent, "inf", "nan", blank) is no number, so only finite values are ever sent.
std::optional<double> readQuantity(const QString& text);
// "Enter a valid non-negative number" when the text is no quantity; empty when it is one.
QString quantityError(const QString& text, const AppLocalizations& l10n);
// "Сдельно: ~<amount> ₸" (in Russian in every language) for a quantity above 0, the amount rounded
// halves away from zero; empty otherwise (blank, 0, no number).
QString pieceRateHint(const QString& text, const AppLocalizations& l10n);

struct Outcome {
    QString notice;
    bool reload = false;  // the work order and its operations are read again
    bool operator==(const Outcome&) const = default;

    // The server's answer: "completed" and "ok" name the operation, "already_complete" says so; both
    // reload. Any other status shows the answer's message, else "Cannot Complete Operation", and
    // reloads nothing.
    static Outcome of(const CompleteOperationResult& result, const QString& label, const AppLocalizations& l10n);
    // No connection: the command waits in the outbox; the page reads again at once.
    static Outcome queued(const AppLocalizations& l10n);
};

}  // namespace completeOperation
