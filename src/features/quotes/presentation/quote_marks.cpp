/*
 * Works out a card's status chip and validity label for a given moment. at() holds the rules, of()
 * only supplies the container's time, and validityText() later joins the chosen label to the date.
 */
#include "features/quotes/presentation/quote_marks.h"

#include "core/format/formatting.h"
#include "core/time/clock.h"
#include "features/quotes/presentation/quote_status_label.h"
#include "l10n/app_localizations.h"

QuoteMarks QuoteMarks::at(const Quote& quote, const QDateTime& now)
{
    QuoteMarks out;
    // The status may still say open while the date has passed: the date wins, in the neutral tone.
    if (quote.isExpiredAt(now)) {
        out.chipKey = QStringLiteral("quoteExpired");
        out.chipIntent = StatusIntent::neutral;
    } else {
        out.chipKey = quoteStatusLabelKey(quote.status);
        out.chipIntent = quote.status.intent();
    }
    // A date that has passed, or one on a closed quote, takes the plain "valid till" label,
    // because expiresSoon() is false for both.
    if (quote.validTill)
        out.validityKey = quote.expiresSoon(now) ? QStringLiteral("quoteExpiresSoon") : QStringLiteral("quoteValidTill");
    return out;
}

QuoteMarks QuoteMarks::of(const Quote& quote, di::Container& container)
{
    return at(quote, container.read(clockProvider)());
}

std::optional<QString> QuoteMarks::validityText(const Quote& quote, const AppLocalizations& l10n) const
{
    // The quote passed here supplies the date, so it is checked along with the key.
    if (!validityKey || !quote.validTill)
        return std::nullopt;
    return l10n.text(*validityKey) + QStringLiteral(": ")
           + formatting::date(*quote.validTill, QStringLiteral("yMMMd"), l10n.localeName());
}
