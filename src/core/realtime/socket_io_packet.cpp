/*
 * Turns the text of one Socket.IO packet into a checked struct and writes the two packets a client
 * sends. parse moves one index from left to right: type digit, attachment count, namespace, ack
 * id, and what remains is JSON. An optional part that is absent leaves the index where it was, so
 * the order of the steps is the grammar itself. Anything malformed, a payload of the wrong shape
 * included, gives nullopt and not a half-filled packet.
 */
#include "core/realtime/socket_io_packet.h"

#include <QStringList>

namespace realtime {

namespace {

// Names a server must not use for events: they would pass for the client's own lifecycle events.
bool isReservedEventName(const std::string& name)
{
    static const char* const reserved[] = {"connect", "connect_error", "disconnect", "disconnecting",
                                           "newListener", "removeListener"};
    for (const char* r : reserved) {
        if (name == r)
            return true;
    }
    return false;
}

bool payloadFits(SocketIoPacket::Type type, const std::optional<Json>& payload)
{
    switch (type) {
    case SocketIoPacket::Connect:
        return !payload || payload->is_object();
    case SocketIoPacket::Disconnect:
        return !payload;
    case SocketIoPacket::ConnectError:
        return payload && (payload->is_object() || payload->is_string());
    case SocketIoPacket::Event:
    case SocketIoPacket::BinaryEvent:
        // The order of the checks matters: front() needs a non-empty array and get<std::string>()
        // needs a text.
        return payload && payload->is_array() && !payload->empty() && payload->front().is_string()
            && !isReservedEventName(payload->front().get<std::string>());
    case SocketIoPacket::Ack:
    case SocketIoPacket::BinaryAck:
        return payload && payload->is_array();
    }
    return false;
}

QString header(int type, const QString& nsp)
{
    // connect gives 0 for the main namespace and 0/tavrin.local, (comma included) for
    // /tavrin.local.
    QString out = QString::number(type);
    if (nsp != QLatin1String("/"))
        out += nsp + QLatin1Char(',');
    return out;
}

}  // namespace

std::optional<SocketIoPacket> SocketIoPacket::parse(const QString& text)
{
    if (text.isEmpty() || text.at(0) < QLatin1Char('0') || text.at(0) > QLatin1Char('6'))
        return std::nullopt;
    SocketIoPacket packet;
    packet.type = static_cast<Type>(text.at(0).unicode() - '0');
    qsizetype i = 1;
    const qsizetype n = text.size();
    // isDigit() also accepts the digits of other scripts; the bound of 128 keeps the run to ASCII.
    auto digitsFrom = [&](qsizetype at) {
        qsizetype end = at;
        while (end < n && text.at(end).isDigit() && text.at(end).unicode() < 128)
            ++end;
        return end;
    };

    if (packet.type == BinaryEvent || packet.type == BinaryAck) {
        const qsizetype end = digitsFrom(i);
        // At most six digits, so toInt() cannot overflow. In 51-["a"] the count is 1 and the index
        // moves to 3, just past the dash.
        if (end == i || end >= n || text.at(end) != QLatin1Char('-') || end - i > 6)
            return std::nullopt;
        packet.attachments = text.mid(i, end - i).toInt();
        i = end + 1;
    }

    if (i < n && text.at(i) == QLatin1Char('/')) {
        // Without a comma the namespace runs to the end of the text, leaving neither ack id nor
        // payload.
        const qsizetype comma = text.indexOf(QLatin1Char(','), i);
        const qsizetype end = comma < 0 ? n : comma;
        packet.nsp = text.mid(i, end - i);
        i = comma < 0 ? n : comma + 1;
    }

    // In 212["a"] the type is 2 and the id 12.
    const qsizetype ackEnd = digitsFrom(i);
    if (ackEnd > i) {
        // More digits than a JavaScript number holds exactly is not an id any peer could mean.
        if (ackEnd - i > 15)
            return std::nullopt;
        packet.ackId = text.mid(i, ackEnd - i).toLongLong();
        i = ackEnd;
    }

    if (i < n) {
        packet.payload = json::parse(text.mid(i));
        if (!packet.payload)
            return std::nullopt;
    }
    if (!payloadFits(packet.type, packet.payload))
        return std::nullopt;
    return packet;
}

QString SocketIoPacket::connect(const QString& nsp) { return header(Connect, nsp); }

QString SocketIoPacket::disconnect(const QString& nsp) { return header(Disconnect, nsp); }

}  // namespace realtime
