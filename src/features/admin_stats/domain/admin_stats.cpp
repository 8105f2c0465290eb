/*
 * Reads the counters leniently from the server's JSON: it first finds the object that holds them,
 * then converts each by itself, so one bad value does not spoil the others.
 */
#include "features/admin_stats/domain/admin_stats.h"

#include <QString>
#include <cmath>
#include <limits>

namespace {

qint64 counter(const Json& payload, const char* key, qint64 fallback)
{
    const auto it = payload.find(key);
    if (it == payload.end())
        return fallback;
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_number_float()) {
        // The fraction is cut towards zero: 12.9 gives 12 and -12.9 gives -12.
        const double value = std::trunc(it->get<double>());
        // Beyond what a counter can hold (or not a number at all) it is no counter.
        if (!std::isfinite(value) || std::fabs(value) >= 9.0e18)
            return fallback;
        return static_cast<qint64>(value);
    }
    if (it->is_string()) {
        bool ok = false;
        // " 42 " reads as 42, while "12.5" or an empty text gives the fallback.
        const qint64 value = QString::fromStdString(it->get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? value : fallback;
    }
    return fallback;
}

}  // namespace

AdminStats AdminStats::fromJson(const Json& body)
{
    const Json* payload = &body;
    if (body.is_object()) {
        // An object under "message" wins over one under "data"; if neither is an object, the body
        // itself is taken as the payload.
        if (const auto message = body.find("message"); message != body.end() && message->is_object())
            payload = &*message;
        else if (const auto data = body.find("data"); data != body.end() && data->is_object())
            payload = &*data;
    }
    AdminStats stats;
    if (!payload->is_object())
        return stats;
    // A missing period keeps the struct's own default, whereas missing counters become zero.
    stats.days = counter(*payload, "days", stats.days);
    stats.caught = counter(*payload, "caught", 0);
    stats.handedOver = counter(*payload, "handed_over", 0);
    stats.converted = counter(*payload, "converted", 0);
    stats.dismissed = counter(*payload, "dismissed", 0);
    stats.stale = counter(*payload, "stale", 0);
    return stats;
}
