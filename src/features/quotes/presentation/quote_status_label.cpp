/*
 * Gives each quote status its catalogue key and looks that key up for the text. The label function
 * goes through the key function, so QML that uses keys and C++ that uses texts agree on every
 * status.
 */
#include "features/quotes/presentation/quote_status_label.h"

#include "l10n/app_localizations.h"

QString quoteStatusLabelKey(QuoteStatus status)
{
    switch (QuoteStatus::Value(status)) {
    case QuoteStatus::draft: return QStringLiteral("quoteStatusDraft");
    case QuoteStatus::open: return QStringLiteral("quoteStatusOpen");
    case QuoteStatus::replied: return QStringLiteral("quoteStatusReplied");
    case QuoteStatus::partiallyOrdered: return QStringLiteral("quoteStatusPartiallyOrdered");
    case QuoteStatus::ordered: return QStringLiteral("quoteStatusOrdered");
    case QuoteStatus::lost: return QStringLiteral("quoteStatusLost");
    case QuoteStatus::cancelled: return QStringLiteral("quoteStatusCancelled");
    case QuoteStatus::expired: return QStringLiteral("quoteStatusExpired");
    }
    // Reached only by a value outside the enum, which is labelled a draft, as wire() also treats
    // it.
    return QStringLiteral("quoteStatusDraft");
}

QString quoteStatusLabel(QuoteStatus status, const AppLocalizations& l10n)
{
    return l10n.text(quoteStatusLabelKey(status));
}
