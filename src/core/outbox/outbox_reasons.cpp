/*
 * Holds the two fixed English refusal sentences and swaps them for localized text at display time;
 * other reasons pass through unchanged.
 */
#include "core/outbox/outbox_reasons.h"

#include "l10n/app_localizations.h"

namespace outbox_reasons {

QString unconfirmed()
{
    return QStringLiteral(
        "The server's answer did not confirm this command. Check whether it was done before you repeat it.");
}

QString redirected()
{
    return QStringLiteral(
        "The server sent this command to another address, so it was not done. Check the server address.");
}

QString shown(const QString& reason, const AppLocalizations& l10n)
{
    // The whole sentence is compared, so rewording it would leave reasons already stored in the
    // old wording untranslated.
    if (reason == unconfirmed())
        return l10n.text(QStringLiteral("outboxReasonUnconfirmed"));
    if (reason == redirected())
        return l10n.text(QStringLiteral("outboxReasonRedirected"));
    return reason;
}

}  // namespace outbox_reasons
