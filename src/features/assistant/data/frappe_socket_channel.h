#pragma once
// The realtime channel over the server's socket.io service: one socket to the site namespace, opened
// at the first turn, with the user's credentials, listening to one event name. It never sends
// anything over the socket; messages go to the server by HTTP.

#include "core/auth/auth_credentials.h"
#include "core/realtime/reconnection_backoff.h"
#include "core/time/timer_source.h"
#include "features/assistant/data/assistant_channel.h"

#include <QPointer>
#include <QUrl>
#include <chrono>
#include <memory>

namespace realtime {
class SocketIoClient;
}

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
