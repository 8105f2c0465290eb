/*
 * Builds detail lines by passing the catalogue formatter one argument named after the placeholder.
 */
#include "core/outbox/command_words.h"

#include "l10n/app_localizations.h"

namespace outbox_words {

QString withValue(const AppLocalizations& l10n, const QString& key, const QString& value)
{
    return l10n.format(key, {{QStringLiteral("value"), value}});
}

}  // namespace outbox_words
