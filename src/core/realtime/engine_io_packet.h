#pragma once
// Engine.IO protocol 4 framing over WebSocket: one packet per frame, a type digit and its data.
//
//   auto packet = EngineIoPacket::parse(frame);   // nullopt for anything that is not a packet
//   if (packet && packet->type == EngineIoPacket::Ping) send(EngineIoPacket::encode(EngineIoPacket::Pong));

#include <QString>
#include <optional>

namespace realtime {

struct EngineIoPacket {
    enum Type { Open = 0, Close = 1, Ping = 2, Pong = 3, Message = 4, Upgrade = 5, Noop = 6 };

    Type type = Noop;
    QString data;

    static std::optional<EngineIoPacket> parse(const QString& frame);
    static QString encode(Type type, const QString& data = QString());
};

// What the server's open packet announces. Only the ping timing matters to a WebSocket-only client.
struct EngineIoHandshake {
    QString sid;
    int pingInterval = 0;  // ms between the server's pings
    int pingTimeout = 0;   // ms the server allows beyond that

    // nullopt unless the data is an object with a text "sid" and positive whole ping times.
    static std::optional<EngineIoHandshake> parse(const QString& data);
};

}  // namespace realtime
