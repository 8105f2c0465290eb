#pragma once
// What the delivery centre shows, decided here and tested as tables: the filter chips with their
// counts, and each delivery's tile (its lines, the status colour and which buttons it has).
//
//   for (const DeliveryChipContent& chip : deliveryChips(board, currentFilter, l10n)) ...
//   const DeliveryTileContent tile = DeliveryTileContent::of(delivery, l10n, names);
//   tile.subtitle   // "Айгерим Нурланова · Telegram", or the recipient alone without a channel

#include "features/deliveries/domain/notification_delivery.h"
#include "features/deliveries/presentation/operations_labels.h"

#include <QList>
#include <QString>

class AppLocalizations;

// One chip of the filter row.
struct DeliveryChipContent {
    QString status;  // the filter it sets: "All" or the server's status text
    QString label;   // "All" in the active language; a status as the server writes it, a blank and its count
    bool selected = false;

    bool operator==(const DeliveryChipContent&) const = default;
};

// The six chips in their order: "All", then each status with the board's count (0 when the summary
// lacks it). The chip of `current` is selected.
QList<DeliveryChipContent> deliveryChips(const DeliveryBoard& board, const QString& current,
                                         const AppLocalizations& l10n);

// One delivery's tile: the lines shown collapsed and expanded, and its buttons.
struct DeliveryTileContent {
    QString name;
    QString title;         // the event
    // The recipient by name (the e-mail when the staff list has no one by it), " · " and the channel's
    // name; the recipient alone without a channel.
    QString subtitle;
    QString status;        // in the active language when the log tells it apart, else as the server writes it
    QString statusTone;    // "success" (Sent), "danger" (Failed, Dead Letter), "warning" (Retrying), else "muted"
    QString body;          // "" when none
    QString attemptsLine;  // "Attempts: 2"
    // "Next attempt: Dec 18, 09:30" in the language's format ("MMMdHm"), the server's text as it came
    // when it is no time; "" when none.
    QString nextAttemptLine;
    QString error;         // "" when none
    QString eventKey;      // "" when none
    bool canCancel = false;
    bool canRetry = false;

    bool operator==(const DeliveryTileContent&) const = default;

    static DeliveryTileContent of(const NotificationDelivery& delivery, const AppLocalizations& l10n,
                                  const StaffNames& names = {});
};
