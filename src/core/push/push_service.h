#pragma once
// The platform's push messaging service as the application sees it: set-up, the user's permission,
// the device token and the tokens it refreshes later. A Linux desktop has no such service; the dev
// build can script one so that registration is exercised against the stand-in server.

#include "core/di/container.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>

// The service cannot be used here (no push service on this platform, or its set-up failed).
class PushUnavailableError : public std::runtime_error {
public:
    explicit PushUnavailableError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class PushService : public QObject {
    Q_OBJECT
public:
    // The answer of a permission request.
    enum class Authorization { NotDetermined, Denied, Authorized, Provisional };

    // Why this service can never be used here, when that is known without trying (a platform with no
    // push messaging); nothing for a service that may work. Set-up asks this first, so that a known
    // absence is answered without an exception on the start's path.
    virtual std::optional<QString> knownUnavailable() const { return std::nullopt; }
    // Initialises the service's default application; throws when the service cannot be used.
    virtual QCoro::Task<void> initialise() = 0;
    // Asks the user's permission with the service's default options.
    virtual QCoro::Task<Authorization> requestPermission() = 0;
    // The device token, if the service has one.
    virtual QCoro::Task<std::optional<QString>> token() = 0;

Q_SIGNALS:
    // The service issued a new device token.
    void tokenRefreshed(const QString& token);
};

// The desktop: there is no push service, so set-up always fails.
class DesktopPushService final : public PushService {
    Q_OBJECT
public:
    std::optional<QString> knownUnavailable() const override;
    QCoro::Task<void> initialise() override;
    QCoro::Task<Authorization> requestPermission() override;
    QCoro::Task<std::optional<QString>> token() override;
};

// A push service of our own making with a fixed token and a fixed answer to the permission request;
// `changeToken` plays a refresh by the service. Used by the dev build and by tests.
class ScriptedPushService final : public PushService {
    Q_OBJECT
public:
    explicit ScriptedPushService(std::optional<QString> token, Authorization answer = Authorization::Authorized)
        : m_token(std::move(token)), m_answer(answer) {}

    QCoro::Task<void> initialise() override;
    QCoro::Task<Authorization> requestPermission() override;
    QCoro::Task<std::optional<QString>> token() override;

    // The service issues `token` in place of the current one and announces it.
    void changeToken(const QString& token);

    int initialisations() const { return m_initialisations; }
    int permissionRequests() const { return m_permissionRequests; }

    // Reads the dev build's script from the environment: TAVRIN_PUSH_TOKEN (the token; unset means no
    // scripted service) and TAVRIN_PUSH_PERMISSION ("denied", "provisional", else authorised).
    static std::shared_ptr<ScriptedPushService> fromEnvironment();

private:
    std::optional<QString> m_token;
    Authorization m_answer;
    int m_initialisations = 0;
    int m_permissionRequests = 0;
};

// The process's push service: the desktop one, or in the dev build the scripted one when
// TAVRIN_PUSH_TOKEN is set. Tests override it.
extern const di::Provider<std::shared_ptr<PushService>> pushServiceProvider;
