#pragma once
// What a quote card shows of the quote's state at one moment: the status chip (the "Expired" mark
// once an open quote's validity day has begun) and the label in front of its valid-till date.
// The card takes them once, when it is built, from the clock of the container, so the marks
// change only when the list is built again.
//
//   const QuoteMarks marks = QuoteMarks::of(quote, container);
//   chip.text = l10n.text(marks.chipKey);  meta = marks.validityText(quote, l10n);

#include "core/design/status_colors.h"
#include "core/di/container.h"
#include "features/quotes/domain/quote.h"

#include <QDateTime>
#include <QString>
#include <optional>

class AppLocalizations;

struct QuoteMarks {
    QString chipKey;                     // "quoteExpired", else the status's label key
    StatusIntent chipIntent = StatusIntent::neutral;
    std::optional<QString> validityKey;  // "quoteExpiresSoon" or "quoteValidTill"; none without a date

    static QuoteMarks at(const Quote& quote, const QDateTime& now);
    // At the time of the container's clockProvider.
    static QuoteMarks of(const Quote& quote, di::Container& container);

    // "Expires soon: 3 Dec 2026" / "Valid till: 3 Dec 2026" in the language's "yMMMd" form; none
    // without a date.
    std::optional<QString> validityText(const Quote& quote, const AppLocalizations& l10n) const;

    bool operator==(const QuoteMarks&) const = default;
};
