/*
 * Reads the delivery log's JSON into typed values and decides which deliveries can be retried or
 * cancelled. DeliveryBoard::fromJson walks the list and the summary, handing each entry to
 * NotificationDelivery::fromJson and each count to strictCount. A member of the wrong type throws,
 * so a board comes back whole or not at all.
 */
#include "features/deliveries/domain/notification_delivery.h"

#include "core/json/strict_text.h"
#include "core/json/type_failure.h"

#include <cmath>
#include <limits>

namespace deliveries {

std::optional<int> strictCount(const Json& object, std::string_view key)
{
    const std::optional<double> value = json::strictNumber(object, key);
    if (!value)
        return std::nullopt;
    // A count far beyond any real one is held at the edge of the range rather than overflowing.
    const double cut = std::trunc(*value);
    // The limits are tested while the value is still a double, because converting one outside
    // int's range is undefined behaviour. With a 32-bit int, 3e9 gives 2147483647, while -2.7 is
    // cut to -2.
    if (cut >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (cut <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(cut);
}

const Json* strictMap(const Json& object, std::string_view key)
{
    const Json* value = json::member(object, key);
    if (!value || value->is_null())
        return nullptr;
    if (!value->is_object())
        throw TypeFailure(TypeFailure::wrongType(key, "a map"));
    return value;
}

}  // namespace deliveries

bool NotificationDelivery::canRetry() const
{
    // The two rules overlap: a failed delivery can be both retried and cancelled, a pending one
    // only cancelled, a sent one neither.
    return status == retrying || status == failed || status == deadLetter;
}

bool NotificationDelivery::canCancel() const
{
    return status != sent && status != cancelled;
}

NotificationDelivery NotificationDelivery::fromJson(const Json& row)
{
    NotificationDelivery d;
    d.name = json::strictText(row, "name").value_or(QString());
    d.event = json::strictText(row, "event").value_or(QString());
    d.recipientUser = json::strictText(row, "recipient_user").value_or(QString());
    d.status = json::strictText(row, "status").value_or(pending);
    // Without value_or, an absent channel stays apart from an empty text; the same holds for the
    // other optional members below.
    d.channel = json::strictText(row, "channel");
    d.attemptCount = deliveries::strictCount(row, "attempt_count").value_or(0);
    d.eventKey = json::strictText(row, "event_key");
    d.body = json::strictText(row, "body");
    d.error = json::strictText(row, "error");
    d.nextAttemptAt = json::strictText(row, "next_attempt_at");
    return d;
}

DeliveryBoard DeliveryBoard::fromJson(const Json& payload)
{
    DeliveryBoard board;
    if (const Json* list = json::strictList(payload, "deliveries")) {
        for (const Json& entry : *list) {
            if (!entry.is_object())
                throw TypeFailure(TypeFailure::wrongType("deliveries", "a list of maps"));
            board.deliveries.append(NotificationDelivery::fromJson(entry));
        }
    }
    if (const Json* summary = deliveries::strictMap(payload, "summary")) {
        // The summary's own keys are walked rather than the known statuses, so a count for an
        // unfamiliar status is kept as well. countOf finds it under exactly the text the server
        // wrote.
        for (auto it = summary->begin(); it != summary->end(); ++it) {
            const std::optional<int> count = deliveries::strictCount(*summary, it.key());
            // A null count says nothing; the chip then shows 0 as for a status the summary lacks.
            if (count)
                board.summary.insert(QString::fromStdString(it.key()), *count);
        }
    }
    return board;
}
