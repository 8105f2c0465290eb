/*
 * Turns a delivery board into the texts, tones and flags that the delivery centre displays.
 * deliveryChips walks the filter list and takes its counts from the board's summary, while
 * DeliveryTileContent::of builds one tile from one delivery and the staff names. Neither keeps
 * anything between calls, so the caller builds the content again whenever the board, the language
 * or the names change.
 */
#include "features/deliveries/presentation/delivery_centre_content.h"

#include "core/format/formatting.h"
#include "features/deliveries/application/deliveries_providers.h"
#include "l10n/app_localizations.h"

namespace {

// A line a person reads: label, ": " and the value.
QString labelled(const AppLocalizations& l10n, const char* key, const QString& value)
{
    return l10n.text(QLatin1String(key)) + QStringLiteral(": ") + value;
}

QString deliveryTone(const QString& status)
{
    if (status == NotificationDelivery::sent)
        return QStringLiteral("success");
    if (status == NotificationDelivery::failed || status == NotificationDelivery::deadLetter)
        return QStringLiteral("danger");
    if (status == NotificationDelivery::retrying)
        return QStringLiteral("warning");
    // Pending, Cancelled and a status this client does not know end up here.
    return QStringLiteral("muted");
}

// A blank text from the server shows as nothing rather than as an empty line or a dangling " · ".
QString shown(const std::optional<QString>& text)
{
    // Trimming serves the test only: "  " gives an empty string, while " a " is returned with its
    // spaces.
    return text && !text->trimmed().isEmpty() ? *text : QString();
}

}  // namespace

QList<DeliveryChipContent> deliveryChips(const DeliveryBoard& board, const QString& current,
                                         const AppLocalizations& l10n)
{
    QList<DeliveryChipContent> chips;
    // With 3 under "Failed" in the summary, that chip reads "Failed 3". The counts come from the
    // summary and not from the listed deliveries, which may be those of a single status.
    for (const QString& filter : deliveryFilters()) {
        DeliveryChipContent chip;
        chip.status = filter;
        // The chips name the statuses in the server's English words in every language: the filter is
        // the server's status text.
        chip.label = filter == kAllDeliveries ? l10n.text(QStringLiteral("deliveryCentreFilterAll"))
                                              : filter + QLatin1Char(' ') + QString::number(board.countOf(filter));
        chip.selected = filter == current;
        chips.append(chip);
    }
    return chips;
}

DeliveryTileContent DeliveryTileContent::of(const NotificationDelivery& delivery, const AppLocalizations& l10n,
                                            const StaffNames& names)
{
    DeliveryTileContent c;
    c.name = delivery.name;
    c.title = delivery.event;
    const QString recipient = names.nameOf(delivery.recipientUser);
    const QString channel = channelName(shown(delivery.channel));
    // The test is on the name that channelName returned, so the separator appears only when
    // something follows it.
    c.subtitle = channel.isEmpty() ? recipient : recipient + QStringLiteral(" · ") + channel;
    c.status = deliveryStatusLabel(delivery.status, l10n);
    c.statusTone = deliveryTone(delivery.status);
    c.body = shown(delivery.body);
    c.attemptsLine = labelled(l10n, "deliveryAttempts", QString::number(delivery.attemptCount));
    // A blank time is left out before labelled is called; otherwise the line would be a label with
    // nothing behind it.
    if (const QString next = shown(delivery.nextAttemptAt); !next.isEmpty())
        c.nextAttemptLine = labelled(l10n, "deliveryNextAttempt",
                                     formatting::serverDate(next, l10n.localeName(), QStringLiteral("MMMd"),
                                                            QStringLiteral("MMMdHm")));
    c.error = shown(delivery.error);
    c.eventKey = shown(delivery.eventKey);
    // The buttons follow the delivery's own status text, not the translated label in c.status.
    c.canCancel = delivery.canCancel();
    c.canRetry = delivery.canRetry();
    return c;
}
