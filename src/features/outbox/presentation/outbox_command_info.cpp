/*
 * Looks the command's path up among the registered describers and takes the icon, details and
 * title words from the first match; an unmatched path gets the refresh icon and a generic title
 * carrying the path itself.
 */
#include "features/outbox/presentation/outbox_command_info.h"

#include "core/design/icons.h"
#include "core/outbox/command_words.h"
#include "l10n/app_localizations.h"

OutboxCommandInfo describeCommand(const QString& path, const Json& params, const AppLocalizations& l10n)
{
    OutboxCommandInfo info;
    OutboxCommandWords words{Icons::Refresh, {}, {}, {}};
    for (const OutboxCommandDescriber& describer : outboxCommandDescribers()) {
        if (describer.path == path) {
            words = describer.describe(params, l10n);
            break;
        }
    }
    info.icon = words.icon;
    info.details = words.details;
    // A describer must supply both a title key and a subject. If either is empty the title falls
    // back to the generic one, yet the describer's icon and details are kept.
    info.title = !words.titleKey.isEmpty() && !words.subject.isEmpty()
                     ? outbox_words::withValue(l10n, words.titleKey, words.subject)
                     : outbox_words::withValue(l10n, QStringLiteral("outboxCommandGeneric"), path);
    return info;
}
