#pragma once
// One notification the server's assistant module sent (or is sending) to one person over one chat
// channel, with its attempts, and one answer of the delivery log: the deliveries and a count per
// status. The JSON types of the members are part of the contract: a text member holding a number, an
// `attempt_count` that is no number, an entry that is no map make the read fail with TypeFailure.
//
//   const DeliveryBoard board = DeliveryBoard::fromJson(payload);   // throws TypeFailure
//   if (board.deliveries.first().canRetry()) ...

#include "core/json/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>
#include <string_view>

class NotificationDelivery {
public:
    // The server's status texts, compared exactly (letter case too); any other text is kept as sent.
    static inline const QString pending = QStringLiteral("Pending");
    static inline const QString sent = QStringLiteral("Sent");
    static inline const QString retrying = QStringLiteral("Retrying");
    static inline const QString failed = QStringLiteral("Failed");
    static inline const QString deadLetter = QStringLiteral("Dead Letter");
    static inline const QString cancelled = QStringLiteral("Cancelled");

    QString name;
    QString event;
    QString recipientUser;
    QString status = pending;  // a delivery the server sends without a status has not gone out yet
    std::optional<QString> channel;
    int attemptCount = 0;
    std::optional<QString> eventKey;
    std::optional<QString> body;
    std::optional<QString> error;
    std::optional<QString> nextAttemptAt;  // the server's text, unchanged

    bool operator==(const NotificationDelivery&) const = default;

    // "Retrying", "Failed" or "Dead Letter".
    bool canRetry() const;
    // Anything but "Sent" and "Cancelled", unknown statuses included.
    bool canCancel() const;

    // `sent_at`, `failed_at` and `reference_name` are not kept.
    static NotificationDelivery fromJson(const Json& row);
};

class DeliveryBoard {
public:
    QList<NotificationDelivery> deliveries;  // in the answer's order
    QMap<QString, int> summary;              // status text -> count, as the server counts

    bool operator==(const DeliveryBoard&) const = default;

    // The count the summary gives for a status; 0 when it gives none.
    int countOf(const QString& status) const { return summary.value(status, 0); }

    // From the payload map: `deliveries` a list of maps (absent: none), `summary` a map of numbers
    // (absent: empty), each count cut to an integer.
    static DeliveryBoard fromJson(const Json& payload);
};

namespace deliveries {

// A JSON number cut toward zero to an integer, held within int's range. Missing or null gives
// nullopt; any other type throws TypeFailure naming the key.
std::optional<int> strictCount(const Json& object, std::string_view key);

// The member when it is a JSON map. Missing or null gives nullptr; any other type throws TypeFailure
// naming the key.
const Json* strictMap(const Json& object, std::string_view key);

}  // namespace deliveries
