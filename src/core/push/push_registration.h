#pragma once
// The device's push registration with the server. It follows the session's signed-in edges; sign-out
// withdraws the token while the credentials are still valid. It works in the background: nothing is
// shown, and a failure is one line in the debug log with one of the prefixes "Push unavailable: ",
// "Push registration failed: ", "Push re-registration failed: " and "Push withdrawal failed: ".

#include "core/auth/session.h"
#include "core/di/container.h"
#include "core/push/push_notifications.h"
#include "core/push/push_repository.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class PushRegistration : public QObject {
    Q_OBJECT
public:
    explicit PushRegistration(di::Ref ref);
    ~PushRegistration() override;

    // Listens to the session, the current state delivered at once.
    void start();
    // Withdraws the remembered token from the server, if there is one; a second call sends nothing.
    // Never throws.
    QCoro::Task<void> withdrawNow();
    // Ends the token-change and session subscriptions.
    void dispose();

private:
    void onSession(const di::AsyncValue<Session>& state);
    // Set-up, permission, token and its registration; never throws.
    QCoro::Task<void> announce();
    QCoro::Task<void> reRegister(QString token);
    void onTokenRefreshed(const QString& token);
    std::shared_ptr<PushRepository> repository() const;

    QPointer<di::Container> m_container;  // read at the moment of each call: the current session's client
    std::shared_ptr<PushService> m_service;
    std::shared_ptr<PushNotifications> m_notifications;
    std::optional<QString> m_token;
    QMetaObject::Connection m_tokenChanges;
    di::Subscription m_session;
    bool m_signedIn = false;
    bool m_disposed = false;
};

// The one registration of the run: made on first read (the root view keeps it), it starts at once.
extern const di::Provider<std::shared_ptr<PushRegistration>> pushRegistrationProvider;
