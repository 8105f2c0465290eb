/*
 * Splits a WebSocket text frame into its type digit and data, builds such frames, and reads the
 * timing out of the open packet's JSON. Unusable input gives nullopt instead of an exception or a
 * half-filled value.
 */
#include "core/realtime/engine_io_packet.h"

#include "core/json/json.h"

namespace realtime {

std::optional<EngineIoPacket> EngineIoPacket::parse(const QString& frame)
{
    if (frame.isEmpty())
        return std::nullopt;
    const QChar first = frame.at(0);
    // The range check is what makes the cast to Type valid. For example, "42[1]" gives Message
    // with the data "2[1]", while "7" is refused.
    if (first < QLatin1Char('0') || first > QLatin1Char('6'))
        return std::nullopt;
    return EngineIoPacket{static_cast<Type>(first.unicode() - '0'), frame.mid(1)};
}

QString EngineIoPacket::encode(Type type, const QString& data)
{
    return QString::number(static_cast<int>(type)) + data;
}

namespace {

// Ping times beyond a day are nonsense, and their sum must still fit a timer's int milliseconds.
constexpr qint64 kLongestPingTime = 24LL * 60 * 60 * 1000;

std::optional<int> pingTime(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    const double value = it->get<double>();
    // Written as a negation so that NaN fails too, and the range is tested before the cast to
    // qint64, which is undefined for values out of range. 25000.0 passes, 25000.5 does not. Two
    // times at the limit add up to 172,800,000, well within an int.
    if (!(value >= 1 && value <= kLongestPingTime) || value != static_cast<double>(static_cast<qint64>(value)))
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<EngineIoHandshake> EngineIoHandshake::parse(const QString& data)
{
    const auto parsed = json::parse(data);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    const auto sid = parsed->find("sid");
    if (sid == parsed->end() || !sid->is_string())
        return std::nullopt;
    const auto interval = pingTime(*parsed, "pingInterval");
    const auto timeout = pingTime(*parsed, "pingTimeout");
    if (!interval || !timeout)
        return std::nullopt;
    return EngineIoHandshake{QString::fromStdString(sid->get<std::string>()), *interval, *timeout};
}

}  // namespace realtime
