#pragma once
// A Socket.IO 5 client over Engine.IO 4, WebSocket transport only (no long-polling request ever).
// It joins one namespace, answers the server's pings, hears events and reconnects by itself a
// bounded number of times. It sends nothing but what the protocol needs: the namespace connect,
// pongs and, when closed, the namespace disconnect.
//
//   SocketIoOptions options;
//   options.url = QUrl("http://127.0.0.1:9000/tavrin.local");     // the path is the namespace
//   options.extraHeaders = {{"Cookie", "sid=..."}, {"X-Frappe-Site-Name", "tavrin.local"}};
//   auto* socket = new SocketIoClient(options, this);
//   connect(socket, &SocketIoClient::eventReceived, this, [](const QString& name, const Json& args) {...});
//   socket->open();                                                 // nothing connects before this
//
// Signals may be emitted from inside open() and close(); a receiver may delete the client later
// (deleteLater), never inside a handler.

#include "core/json/json.h"
#include "core/realtime/reconnection_backoff.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <chrono>

class QWebSocket;

namespace realtime {

struct SocketIoOptions {
    // http(s) (or ws(s)) address of the server; its path names the namespace ("/" when empty).
    QUrl url;
    // Where the server handles Engine.IO, the socket.io default.
    QString path = QStringLiteral("/socket.io/");
    // Sent with the WebSocket handshake, in this order, after the protocol's own headers.
    QList<QPair<QByteArray, QByteArray>> extraHeaders;
    // Attempts after a connection is lost (or the first one failed) before giving up for good.
    int reconnectionAttempts = 8;
    ReconnectionBackoff::Options backoff;
    // From the start of an attempt until the namespace is joined.
    std::chrono::milliseconds connectTimeout{20000};
};

class SocketIoClient : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, Connecting, Connected, WaitingToReconnect, Failed };
    Q_ENUM(State)

    explicit SocketIoClient(SocketIoOptions options, QObject* parent = nullptr);
    ~SocketIoClient() override;  // leaves the namespace when joined

    // Starts connecting, unless a connection is open or being made. After `Failed` or `close`, a new
    // call starts afresh with a full set of attempts.
    void open();
    // Leaves the namespace and closes the connection; no further attempts.
    void close();

    State state() const { return m_state; }
    QString namespaceName() const { return m_nsp; }

    // The WebSocket address of the Engine.IO handshake for a server address and handshake path.
    static QUrl handshakeUrl(const QUrl& url, const QString& path = QStringLiteral("/socket.io/"));

signals:
    void connected();                            // the namespace is joined (again)
    void disconnected(const QString& reason);    // "ping timeout", "transport close", "transport error",
                                                 // "io server disconnect", "io client disconnect"
    // An attempt failed: {"message": ...} as the server refused it (with its "data" when given), or
    // the transport's failure ("timeout", a socket error text).
    void connectError(const Json& error);
    // The WebSocket failed while the namespace was joined; `disconnected` follows.
    void error(const Json& error);
    void reconnectAttempt(int attempt);          // 1, 2, ... as each attempt starts
    void reconnected(int attempt);               // just before `connected` when an attempt succeeds
    void reconnectFailed();                      // all attempts failed; nothing more happens
    // An event of the namespace: its name and its arguments (a JSON array). Events that ask for an
    // acknowledgement and events with binary attachments are dropped.
    void eventReceived(const QString& name, const Json& args);

private:
    enum class Phase { None, Transport, Handshake, Namespace, Joined };

    void startAttempt();
    void onTextFrame(quint64 generation, const QString& frame);
    void onBinaryFrame(quint64 generation);
    void onSocketPacket(const QString& text);
    void onTransportLost(quint64 generation);
    void attemptFailed(const Json& error);
    void connectionLost(const QString& reason, const Json* error = nullptr);
    void scheduleReconnect();
    void send(const QString& frame);
    void detachSocket(bool sayGoodbye);

    SocketIoOptions m_options;
    QString m_nsp;
    State m_state = State::Idle;
    Phase m_phase = Phase::None;
    ReconnectionBackoff m_backoff;
    bool m_reconnecting = false;
    QPointer<QWebSocket> m_socket;
    quint64 m_epoch = 0;        // bumps with open() and close(): a handler that called either wins
    quint64 m_generation = 0;   // bumps with every socket, so late signals of an old one are ignored
    int m_pendingAttachments = 0;
    QString m_socketError;      // the current socket's last error, if any
    bool m_socketFailed = false;
    QTimer m_connectTimer;
    QTimer m_pingTimer;
    QTimer m_reconnectTimer;
};

}  // namespace realtime
