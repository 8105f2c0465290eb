#pragma once
// The words a screen shows for a failure, chosen in this one place (notices, banners, form errors and
// the error view's second line all come here).

#include "l10n/app_localizations.h"

#include <QString>
#include <exception>

// A server failure says what the server said, made plain (no exception class, no markup, character
// references decoded), or its kind's own text in the active language when the server said nothing
// or only that default (a refusal of access then reads "You don't have access to this."). Any other
// error is the program's, not the person's: "Something went wrong." in the active language.
QString errorMessageOf(const std::exception_ptr& error, const AppLocalizations& l10n);
// The same for a failure as QML holds it: AsyncState's `error` (the failure's own text) and
// `errorKind` ("network", ..., "other").
QString errorMessageOf(const QString& error, const QString& kind, const AppLocalizations& l10n);
