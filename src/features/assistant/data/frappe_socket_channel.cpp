#include "features/assistant/data/frappe_socket_channel.h"

#include "core/logging/log_categories.h"
#include "core/realtime/socket_error_summary.h"
#include "core/realtime/socket_io_client.h"

#include <QDebug>
#include <QTime>
#include <qcoro/qcorosignal.h>

namespace {

// The text an error object carries: its "message" when present and not null, else the value itself.
QString errorTextOf(const Json& error)
{
    if (error.is_object()) {
        const auto it = error.find("message");
        if (it != error.end() && !it->is_null())
            return json::textForm(*it);
    }
    return json::textForm(error);
}

}  // namespace

FrappeSocketChannel::FrappeSocketChannel(QString baseUrl, QString site, AuthCredentials credentials,
                                         QString eventName, Options options)
    : m_baseUrl(std::move(baseUrl)),
      m_site(std::move(site)),
      m_credentials(std::move(credentials)),
      m_eventName(std::move(eventName)),
      m_options(std::move(options))
{
    if (!m_options.timers)
        m_options.timers = makeEventLoopTimerSource();
}

FrappeSocketChannel::~FrappeSocketChannel()
{
    // The client leaves the namespace as it goes, before any newer channel's socket opens.
    delete m_socket.data();
}

bool FrappeSocketChannel::hasSocket() const
{
    return !m_socket.isNull();
}

QUrl FrappeSocketChannel::endpoint(const QString& baseUrl, const QString& site)
{
    QUrl url(baseUrl);
    if (url.scheme() != QLatin1String("https"))
        url.setPort(9000);
    url.setPath(QLatin1Char('/') + site);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

void FrappeSocketChannel::note(const QString& label, const QString& detail)
{
    QString line = QLatin1Char('[') + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))
                   + QStringLiteral("] socket.") + label;
    if (!detail.isNull())
        line += QLatin1Char(' ') + detail;
    qCDebug(logAssistant).noquote() << line;
}

void FrappeSocketChannel::publish(ChannelStatus status)
{
    emit statusChanged(status);
}

void FrappeSocketChannel::openSocket()
{
    realtime::SocketIoOptions options;
    const QUrl address = endpoint(m_baseUrl, m_site);
    options.url = address;
    const auto [authName, authValue] = m_credentials.header();
    QUrl origin = address;
    origin.setPath(QString());
    options.extraHeaders = {
        {authName, authValue},
        {QByteArrayLiteral("X-Frappe-Site-Name"), m_site.toUtf8()},
        {QByteArrayLiteral("Origin"), origin.toString(QUrl::FullyEncoded).toUtf8()},
    };
    options.reconnectionAttempts = 8;
    options.backoff = m_options.backoff;
    auto* socket = new realtime::SocketIoClient(std::move(options), this);
    m_socket = socket;

    connect(socket, &realtime::SocketIoClient::eventReceived, this, [this](const QString& name, const Json& args) {
        // The client hands over every event of the namespace; the channel keeps its own event name
        // and object data only.
        if (name != m_eventName || !args.is_array() || args.empty() || !args.front().is_object())
            return;
        emit eventReceived(args.front());
    });
    connect(socket, &realtime::SocketIoClient::connected, this, [this] {
        note(QStringLiteral("connected"));
        publish(ChannelStatus::Connected);
        emit joinSettled();
    });
    connect(socket, &realtime::SocketIoClient::disconnected, this, [this](const QString& reason) {
        note(QStringLiteral("disconnect"), QStringLiteral("reason=") + reason);
        publish(ChannelStatus::Disconnected);
    });
    connect(socket, &realtime::SocketIoClient::reconnectAttempt, this, [this](int attempt) {
        note(QStringLiteral("reconnect_attempt"), QStringLiteral("attempt=") + QString::number(attempt));
        publish(ChannelStatus::Reconnecting);
    });
    connect(socket, &realtime::SocketIoClient::reconnected, this, [this](int attempt) {
        note(QStringLiteral("reconnect"), QStringLiteral("attempt=") + QString::number(attempt));
        publish(ChannelStatus::Connected);
    });
    connect(socket, &realtime::SocketIoClient::reconnectFailed, this, [this] {
        note(QStringLiteral("reconnect_failed"));
        publish(ChannelStatus::Failed);
        emit joinSettled();
    });
    connect(socket, &realtime::SocketIoClient::connectError, this, [this](const Json& error) {
        note(QStringLiteral("connect_error"), realtime::summariseError(error));
        publish(ChannelStatus::Reconnecting);
        emit joinSettled();
    });
    connect(socket, &realtime::SocketIoClient::error, this, [this](const Json& error) {
        note(QStringLiteral("error"), realtime::summariseError(error));
        emit failed(QStringLiteral("Assistant channel error: ") + errorTextOf(error));
    });
}

QCoro::Task<void> FrappeSocketChannel::events()
{
    if (m_disposed)
        co_return;
    if (!m_socket)
        openSocket();
    // A socket that gave up reconnecting, or that the server put out, would otherwise stay closed
    // until the session changes: every later turn would wait out its time-out for nothing.
    const auto state = m_socket->state();
    if (state == realtime::SocketIoClient::State::Idle || state == realtime::SocketIoClient::State::Failed)
        m_socket->open();
    if (m_socket->state() == realtime::SocketIoClient::State::Connected)
        co_return;
    // The first turn after start would post before the namespace is joined and the server's events
    // for it would go nowhere; so wait, but only a bounded time.
    if (!m_joinTimer) {
        m_joinTimer = m_options.timers->start(m_options.joinWait, TimerSource::Repeat::No, [this] {
            emit joinSettled();
        });
    }
    co_await qCoro(this, &FrappeSocketChannel::joinSettled);
    // `this` is kept alive by the caller, which holds the channel for its turn.
    m_joinTimer.reset();
}

void FrappeSocketChannel::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_joinTimer.reset();
    if (m_socket) {
        realtime::SocketIoClient* socket = m_socket;
        m_socket = nullptr;
        socket->disconnect(this);
        socket->close();
        socket->deleteLater();
    }
    emit joinSettled();
    emit closed();
}
