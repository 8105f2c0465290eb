#pragma once
// The realtime channel that carries the server assistant's turn events: one socket to the server's
// site namespace, opened at the first turn, listening to one event name. It never sends anything over
// the socket; messages go to the server by HTTP. Turns listen to `eventReceived`, `failed` and
// `closed` and filter by turn id themselves.
//
//   connect(channel.get(), &AssistantChannel::eventReceived, turn, &Turn::onEvent);   // listen first
//   co_await channel->events();                                                     // then post

#include "core/auth/auth_credentials.h"
#include "core/di/container.h"
#include "core/json/json.h"
#include "core/realtime/reconnection_backoff.h"
#include "core/time/timer_source.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace realtime {
class SocketIoClient;
}

// What the server says about its assistant: the site that names the channel's namespace ("" when
// none) and the realtime event that carries turn events.
struct AssistantInfo {
    QString site;
    QString event = QStringLiteral("tavrin_ai_chat");
    bool operator==(const AssistantInfo&) const = default;

    // The `message` of chat.info: an object gives an info, null or absent gives none. Anything else,
    // or a "site" or "event" that is not text, throws TypeFailure.
    static std::optional<AssistantInfo> fromAnswer(const Json& answer);
};

enum class ChannelStatus { Connected, Disconnected, Reconnecting, Failed };

class AssistantChannel : public QObject {
    Q_OBJECT

public:
    // Opens the channel when it is not open (also again after it gave up reconnecting or the server
    // put it out) and completes once the turn may post: the namespace is joined, the attempt under
    // way failed, or the join wait passed. Listeners hear every event from the moment they connect;
    // there is no replay. Never throws.
    virtual QCoro::Task<void> events() = 0;
    // Closes the socket; `closed` tells the listeners. A disposed channel stays closed.
    virtual void dispose() = 0;

signals:
    void eventReceived(const Json& event);   // one turn event object
    void failed(const QString& error);       // the socket failed: "Assistant channel error: ..."
    void closed();                           // disposed; nothing more comes
    void statusChanged(ChannelStatus status);
};

struct FrappeSocketChannelOptions {
    // How long a turn waits for the namespace to be joined before it posts anyway.
    std::chrono::milliseconds joinWait{5000};
    std::shared_ptr<TimerSource> timers;   // the event loop's when empty
    realtime::ReconnectionBackoff::Options backoff;
};

class FrappeSocketChannel final : public AssistantChannel {
    Q_OBJECT

public:
    using Options = FrappeSocketChannelOptions;

    FrappeSocketChannel(QString baseUrl, QString site, AuthCredentials credentials,
                        QString eventName = QStringLiteral("tavrin_ai_chat"), Options options = {});
    ~FrappeSocketChannel() override;

    QCoro::Task<void> events() override;
    void dispose() override;

    // The socket's address: an https server keeps its host and port; any other scheme goes to port
    // 9000 of the same host. The path is "/" and the site (the namespace).
    static QUrl endpoint(const QString& baseUrl, const QString& site);

    bool hasSocket() const;

signals:
    void joinSettled();   // joined, an attempt failed, the wait passed or the channel was disposed

private:
    void openSocket();
    void note(const QString& label, const QString& detail = QString());
    void publish(ChannelStatus status);

    QString m_baseUrl;
    QString m_site;
    AuthCredentials m_credentials;
    QString m_eventName;
    Options m_options;
    QPointer<realtime::SocketIoClient> m_socket;
    std::unique_ptr<TimerSource::Handle> m_joinTimer;
    bool m_disposed = false;
};

// The server's assistant info, or none without a signed-in session or when the server names none.
// Loaded on first use and kept for the run (reloaded when the session changes).
extern const di::FutureProvider<std::optional<AssistantInfo>> assistantInfoProvider;

// The channel, or none (the local assistant answers) unless there is a signed-in session and the
// server's info names a site. A change of session or info disposes the old channel first.
extern const di::Provider<std::shared_ptr<AssistantChannel>> assistantChannelProvider;
