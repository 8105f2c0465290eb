#pragma once
// Socket.IO protocol 5 packets, carried in Engine.IO message packets:
//   <type>[<attachments>-][<namespace>,][<ack id>][<JSON payload>]
// e.g. `2/tavrin.local,["tavrin_ai_chat",{"turn_id":"t1"}]`. The main namespace "/" is never written.
//
//   const auto packet = SocketIoPacket::parse(text);   // nullopt for malformed text or payloads
//   send(SocketIoPacket::connect(QStringLiteral("/tavrin.local")));

#include "core/json/json.h"

#include <QString>
#include <optional>

namespace realtime {

struct SocketIoPacket {
    enum Type { Connect = 0, Disconnect = 1, Event = 2, Ack = 3, ConnectError = 4, BinaryEvent = 5, BinaryAck = 6 };

    Type type = Event;
    QString nsp = QStringLiteral("/");
    int attachments = 0;            // binary frames that follow a binary packet
    std::optional<qint64> ackId;
    std::optional<Json> payload;

    // Checks the payload's shape for the type as well (an event is a non-empty array whose first
    // element is a text that is not one of the names the protocol keeps for itself).
    static std::optional<SocketIoPacket> parse(const QString& text);

    static QString connect(const QString& nsp);
    static QString disconnect(const QString& nsp);
};

}  // namespace realtime
