#pragma once
// The label of a quotation status in the active language, as the quotes filter, the quote cards
// and the enquiry flow's step chips show it.

#include "features/quotes/domain/quote.h"

class AppLocalizations;

QString quoteStatusLabel(QuoteStatus status, const AppLocalizations& l10n);
// The catalogue key of a status's label ("quoteStatusPartiallyOrdered", ...), for QML that looks it up.
QString quoteStatusLabelKey(QuoteStatus status);
