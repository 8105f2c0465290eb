/*
 * Runs a Socket.IO client over one WebSocket at a time and reconnects it with growing waits. Each
 * attempt moves through phases: transport up, open packet received, namespace joined; frames pass
 * from the socket through the Engine.IO layer to the Socket.IO layer. Failures end in
 * `attemptFailed` or `connectionLost`, which drop the socket, tell the listeners and then schedule
 * a retry. Two counters guard this: the generation silences callbacks of a dropped socket, and the
 * epoch shows that a listener called `open` or `close` during a signal.
 */
#include "core/realtime/socket_io_client.h"

#include "core/logging/log_categories.h"
#include "core/realtime/engine_io_packet.h"
#include "core/realtime/socket_io_packet.h"

#include <QNetworkRequest>
#include <QUrlQuery>
#include <QWebSocket>

namespace realtime {

namespace {

// How long a closed socket may take to say goodbye before it is cut off.
constexpr int kGoodbyeMs = 5000;

// Gives failures found on this side an object with a "message", so listeners read them the same
// way as an error object from the server.
Json messageError(const QString& message)
{
    Json error = Json::object();
    error["message"] = message.toStdString();
    return error;
}

}  // namespace

SocketIoClient::SocketIoClient(SocketIoOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_backoff(m_options.backoff)
{
    // The path of the configured URL names the namespace, not the place of the endpoint: a path
    // "/site" joins "/site", and no path joins the root "/".
    QString nsp = m_options.url.path(QUrl::FullyDecoded);
    m_nsp = nsp.isEmpty() ? QStringLiteral("/") : nsp;
    for (QTimer* timer : {&m_connectTimer, &m_pingTimer, &m_reconnectTimer})
        timer->setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        if (m_state == State::Connecting)
            attemptFailed(messageError(QStringLiteral("timeout")));
    });
    // Restarted by each ping of the server, so it fires after one full interval plus timeout of
    // silence. The open packet starts it, which can be before the namespace is joined; hence the
    // two cases.
    connect(&m_pingTimer, &QTimer::timeout, this, [this] {
        if (m_state == State::Connected)
            connectionLost(QStringLiteral("ping timeout"));
        else if (m_state == State::Connecting)
            attemptFailed(messageError(QStringLiteral("ping timeout")));
    });
    connect(&m_reconnectTimer, &QTimer::timeout, this, [this] {
        if (m_state != State::WaitingToReconnect)
            return;
        // A slot may delete this client or close it, so both are checked before the attempt
        // starts. The number is already that of this attempt, since `next` counted it when the
        // wait began: the first retry reports 1.
        QPointer<SocketIoClient> self(this);
        emit reconnectAttempt(m_backoff.attempts());
        if (self && m_state == State::WaitingToReconnect)
            startAttempt();
    });
}

// No signal is emitted from here; a joined server still gets the goodbye.
SocketIoClient::~SocketIoClient() { detachSocket(m_phase == Phase::Joined); }

// Takes the scheme, host and port from the configured URL and leaves its path out, as that is the
// namespace. https and wss become wss, any other scheme ws; a URL without a port stays without
// one, so the scheme's default applies.
QUrl SocketIoClient::handshakeUrl(const QUrl& url, const QString& path)
{
    QUrl out;
    const QString scheme = url.scheme().toLower();
    out.setScheme(scheme == QLatin1String("https") || scheme == QLatin1String("wss") ? QStringLiteral("wss")
                                                                                     : QStringLiteral("ws"));
    out.setHost(url.host());
    out.setPort(url.port());
    out.setPath(path.isEmpty() ? QStringLiteral("/socket.io/") : path);
    out.setQuery(QStringLiteral("EIO=4&transport=websocket"));
    return out;
}

void SocketIoClient::open()
{
    if (m_state == State::Connecting || m_state == State::Connected || m_state == State::WaitingToReconnect)
        return;
    // Tells an `attemptFailed` or `connectionLost` further up the stack that a listener has taken
    // over, so that it does not schedule a retry on top of this attempt.
    ++m_epoch;
    m_backoff.reset();
    m_reconnecting = false;
    startAttempt();
}

void SocketIoClient::close()
{
    // Read before the teardown below resets it; it decides both the goodbye to the server and the
    // signal to the listeners.
    const bool wasJoined = m_state == State::Connected;
    ++m_epoch;
    m_connectTimer.stop();
    m_pingTimer.stop();
    m_reconnectTimer.stop();
    detachSocket(wasJoined);
    m_state = State::Idle;
    m_reconnecting = false;
    m_backoff.reset();
    // Comes last, when the client is fully idle, so that a slot may call `open` again at once.
    if (wasJoined)
        emit disconnected(QStringLiteral("io client disconnect"));
}

void SocketIoClient::startAttempt()
{
    detachSocket(false);
    m_state = State::Connecting;
    m_phase = Phase::Transport;
    m_pendingAttachments = 0;
    m_socketError.clear();
    m_socketFailed = false;
    // Each callback below keeps this number. `detachSocket` raises the counter, so calls still
    // queued for an old socket find a mismatch and do nothing.
    const quint64 generation = ++m_generation;

    // No origin of the socket's own: the caller's headers carry the one the server checks.
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    connect(socket, &QWebSocket::connected, this, [this, generation] {
        if (generation == m_generation && m_phase == Phase::Transport)
            m_phase = Phase::Handshake;
    });
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, generation](const QString& frame) { onTextFrame(generation, frame); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, generation](const QByteArray&) { onBinaryFrame(generation); });
    connect(socket, &QWebSocket::disconnected, this, [this, generation] { onTransportLost(generation); });
    // Qt 6.4 names the signal error (errorOccurred came with 6.5).
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, generation, socket](QAbstractSocket::SocketError code) {
        if (generation != m_generation)
            return;
        // Saved now because the loss is handled a turn later, or by the disconnect signal if that
        // comes first. Whichever runs first detaches the socket, and the other then carries an
        // outdated generation, so one loss is handled once.
        m_socketError = socket->errorString();
        // The server going away is how a connection ends, not a failure of it.
        m_socketFailed = code != QAbstractSocket::RemoteHostClosedError;
        // A failed connect reports no disconnect; a lost connection reports both, the error first.
        QTimer::singleShot(0, this, [this, generation] { onTransportLost(generation); });
    });

    QNetworkRequest request(handshakeUrl(m_options.url, m_options.path));
    for (const auto& [name, value] : m_options.extraHeaders)
        request.setRawHeader(name, value);
    // One limit covers the whole attempt, from opening the socket to the answer of the namespace;
    // a finished WebSocket handshake does not stop it.
    m_connectTimer.start(m_options.connectTimeout);
    socket->open(request);
}

void SocketIoClient::onTextFrame(quint64 generation, const QString& frame)
{
    if (generation != m_generation)
        return;
    const auto packet = EngineIoPacket::parse(frame);
    if (!packet) {
        qCDebug(logRealtime) << "dropped a frame that is not an Engine.IO packet";
        return;
    }
    switch (packet->type) {
    case EngineIoPacket::Open: {
        // Accepted once per socket: a second open packet would otherwise restart the join and
        // change the ping timing of a running connection.
        if (m_phase != Phase::Handshake) {
            qCDebug(logRealtime) << "dropped an open packet out of turn";
            return;
        }
        const auto handshake = EngineIoHandshake::parse(packet->data);
        if (!handshake) {
            qCDebug(logRealtime) << "dropped a malformed open packet";
            return;
        }
        // An interval of 25000 and a timeout of 20000 ms let the server stay silent for 45000 ms.
        m_pingTimer.setInterval(handshake->pingInterval + handshake->pingTimeout);
        m_pingTimer.start();
        m_phase = Phase::Namespace;
        // The transport is ready, but the client counts as connected only when the server answers
        // this request to join.
        send(EngineIoPacket::encode(EngineIoPacket::Message, SocketIoPacket::connect(m_nsp)));
        return;
    }
    case EngineIoPacket::Ping:
        // Before the open packet the timer has no announced interval to run with.
        if (m_phase != Phase::Namespace && m_phase != Phase::Joined)
            return;
        m_pingTimer.start();
        send(EngineIoPacket::encode(EngineIoPacket::Pong));
        return;
    case EngineIoPacket::Close:
        // Handled as a loss of the transport, so it leads to a retry, unlike a Socket.IO
        // disconnect packet.
        onTransportLost(generation);
        return;
    case EngineIoPacket::Message:
        if (m_phase == Phase::Namespace || m_phase == Phase::Joined)
            onSocketPacket(packet->data);
        return;
    case EngineIoPacket::Pong:
    case EngineIoPacket::Upgrade:
    case EngineIoPacket::Noop:
        return;
    }
}

void SocketIoClient::onBinaryFrame(quint64 generation)
{
    if (generation != m_generation)
        return;
    // Binary frames are only ever attachments of a binary packet, which this client drops whole.
    if (m_pendingAttachments > 0)
        --m_pendingAttachments;
    else
        qCDebug(logRealtime) << "dropped a binary frame";
}

void SocketIoClient::onSocketPacket(const QString& text)
{
    const auto packet = SocketIoPacket::parse(text);
    if (!packet) {
        qCDebug(logRealtime) << "dropped a malformed Socket.IO packet";
        return;
    }
    if (packet->nsp != m_nsp) {
        qCDebug(logRealtime) << "dropped a packet of another namespace";
        return;
    }
    switch (packet->type) {
    case SocketIoPacket::Connect:
        // A repeated answer must not emit `connected` a second time.
        if (m_phase != Phase::Namespace)
            return;
        m_phase = Phase::Joined;
        m_state = State::Connected;
        m_connectTimer.stop();
        if (m_reconnecting) {
            // Read before the reset, which would turn it into 0. After a retry, `reconnected` goes
            // out first and `connected` follows, unless a slot of the first has closed or deleted
            // the client.
            const int attempt = m_backoff.attempts();
            m_reconnecting = false;
            m_backoff.reset();
            QPointer<SocketIoClient> self(this);
            emit reconnected(attempt);
            if (!self || m_state != State::Connected)
                return;
        }
        m_backoff.reset();
        emit connected();
        return;
    case SocketIoPacket::ConnectError:
        if (m_phase != Phase::Namespace)
            return;
        // An object goes to the listeners as it is, and a text is wrapped first. A refused join
        // counts as a failed attempt and is retried like a network failure.
        attemptFailed(packet->payload->is_object() ? *packet->payload
                                                   : messageError(QString::fromStdString(packet->payload->get<std::string>())));
        return;
    case SocketIoPacket::Disconnect:
        if (m_phase != Phase::Joined)
            return;
        // The server put this client out on purpose: coming back by itself would go against that.
        m_connectTimer.stop();
        m_pingTimer.stop();
        // No goodbye, since the server has already ended the session. Idle lets a listener call
        // `open` if it wants to return.
        detachSocket(false);
        m_state = State::Idle;
        emit disconnected(QStringLiteral("io server disconnect"));
        return;
    case SocketIoPacket::Event:
        if (m_phase != Phase::Joined)
            return;
        // This client sends no acknowledgements, so the event is dropped instead of leaving the
        // server waiting for an answer to something that was delivered.
        if (packet->ackId) {
            qCDebug(logRealtime) << "dropped an event that asks for an acknowledgement";
            return;
        }
        {
            // The first element is the event's name and the rest are its arguments: ["msg", 1, 2]
            // gives "msg" and [1, 2]. This relies on a payload that is not empty and starts with a
            // text.
            const QString name = QString::fromStdString(packet->payload->front().get<std::string>());
            Json args = Json::array();
            for (auto it = std::next(packet->payload->begin()); it != packet->payload->end(); ++it)
                args.push_back(*it);
            emit eventReceived(name, args);
        }
        return;
    case SocketIoPacket::BinaryEvent:
    case SocketIoPacket::BinaryAck:
        // The attachments follow as binary frames of their own. With a count of 2, the next two
        // are swallowed silently and a third is logged as stray.
        m_pendingAttachments = packet->attachments;
        qCDebug(logRealtime) << "dropped a binary packet";
        return;
    case SocketIoPacket::Ack:
        return;
    }
}

void SocketIoClient::onTransportLost(quint64 generation)
{
    if (generation != m_generation || !m_socket)
        return;
    // The same loss means a failed attempt before the join and a broken connection after it. A
    // remote close leaves `m_socketFailed` false, so listeners get "transport close" without an
    // error signal.
    if (m_state == State::Connecting) {
        attemptFailed(messageError(m_socketError.isEmpty() ? QStringLiteral("transport close") : m_socketError));
    } else if (m_state == State::Connected) {
        if (m_socketFailed) {
            const Json error = messageError(m_socketError);
            connectionLost(QStringLiteral("transport error"), &error);
        } else {
            connectionLost(QStringLiteral("transport close"));
        }
    }
}

void SocketIoClient::attemptFailed(const Json& error)
{
    m_connectTimer.stop();
    m_pingTimer.stop();
    detachSocket(false);
    // Settled before the signal: a slot that calls `open` must not be turned away as if an attempt
    // were still running.
    m_state = State::Idle;
    QPointer<SocketIoClient> self(this);
    // If a slot calls `open`, the epoch moves on and a new attempt is under way; scheduling here
    // would overwrite its state with a wait. The pointer is tested first because the slot may have
    // deleted the client.
    const quint64 epoch = m_epoch;
    emit connectError(error);
    if (self && m_epoch == epoch)
        scheduleReconnect();
}

void SocketIoClient::connectionLost(const QString& reason, const Json* error)
{
    m_connectTimer.stop();
    m_pingTimer.stop();
    detachSocket(false);
    m_state = State::Idle;
    QPointer<SocketIoClient> self(this);
    const quint64 epoch = m_epoch;
    if (error) {
        // The parameter hides the signal of the same name, hence `this->`. Its listeners can also
        // close or delete the client, in which case `disconnected` must not follow from here.
        emit this->error(*error);
        if (!self || m_epoch != epoch)
            return;
    }
    emit disconnected(reason);
    if (self && m_epoch == epoch)
        scheduleReconnect();
}

void SocketIoClient::scheduleReconnect()
{
    // The first attempt is not counted, only the retries: with a limit of 3 the client tries four
    // times in all, and the fourth failure ends in Failed. A limit of 0 means no retry.
    if (m_backoff.attempts() >= m_options.reconnectionAttempts) {
        m_backoff.reset();
        m_reconnecting = false;
        m_state = State::Failed;
        // The counter and state are already reset, so a slot may call `open` to begin a fresh
        // series.
        emit reconnectFailed();
        return;
    }
    m_reconnecting = true;
    m_state = State::WaitingToReconnect;
    m_reconnectTimer.start(m_backoff.next());
}

void SocketIoClient::send(const QString& frame)
{
    if (m_socket)
        m_socket->sendTextMessage(frame);
}

void SocketIoClient::detachSocket(bool sayGoodbye)
{
    // Done even without a socket, so callbacks queued earlier become outdated in every case.
    ++m_generation;
    m_phase = Phase::None;
    QWebSocket* socket = m_socket;
    m_socket = nullptr;
    if (!socket)
        return;
    // From here the socket reports nothing to this client, so its closing is not mistaken for a
    // lost connection.
    disconnect(socket, nullptr, this, nullptr);
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->abort();
        // Deleted later, not now, because this can run inside one of the socket's own signals.
        socket->deleteLater();
        return;
    }
    if (sayGoodbye)
        socket->sendTextMessage(EngineIoPacket::encode(EngineIoPacket::Message, SocketIoPacket::disconnect(m_nsp)));
    // The socket finishes its closing handshake on its own, also when this client is gone, so the
    // server hears the goodbye before the connection ends.
    socket->setParent(nullptr);
    // The socket is its own receiver here and the context of the timer below, so neither needs
    // this client, and the timer lapses if the socket is deleted first.
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kGoodbyeMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->close();
    // Pushes the buffered goodbye and close frame towards the network now, without waiting for the
    // event loop, which may be about to end.
    socket->flush();
}

}  // namespace realtime
