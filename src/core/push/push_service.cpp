/*
 * Supplies the push service that the provider picks: in a dev build the scripted one if the
 * environment describes it, otherwise the desktop one, which refuses set-up and has no token. The
 * scripted service answers from stored values and counts the set-up and permission requests it
 * receives.
 */
#include "core/push/push_service.h"

#include "core/config/config_providers.h"

#include <QtGlobal>

std::optional<QString> DesktopPushService::knownUnavailable() const
{
    return QStringLiteral("push messaging is not available on this platform");
}

QCoro::Task<void> DesktopPushService::initialise()
{
    throw PushUnavailableError(*knownUnavailable());
    // Not reached, but it makes this function a coroutine: the exception is then kept in the task
    // and surfaces where that is awaited.
    co_return;
}

QCoro::Task<PushService::Authorization> DesktopPushService::requestPermission()
{
    co_return Authorization::Denied;
}

QCoro::Task<std::optional<QString>> DesktopPushService::token()
{
    co_return std::nullopt;
}

QCoro::Task<void> ScriptedPushService::initialise()
{
    ++m_initialisations;
    co_return;
}

QCoro::Task<PushService::Authorization> ScriptedPushService::requestPermission()
{
    ++m_permissionRequests;
    co_return m_answer;
}

QCoro::Task<std::optional<QString>> ScriptedPushService::token()
{
    // A copy: QCoro 0.8 moves from a non-const lvalue given to co_return.
    const std::optional<QString> token = m_token;
    co_return token;
}

void ScriptedPushService::changeToken(const QString& token)
{
    // Stored before the signal, so that a slot asking for the token gets the new one.
    m_token = token;
    Q_EMIT tokenRefreshed(token);
}

std::shared_ptr<ScriptedPushService> ScriptedPushService::fromEnvironment()
{
    // A variable that is set but empty counts as set: the scripted service is then made without a
    // token, which plays a permission that is granted while no token comes.
    if (!qEnvironmentVariableIsSet("TAVRIN_PUSH_TOKEN"))
        return nullptr;
    const QString token = qEnvironmentVariable("TAVRIN_PUSH_TOKEN").trimmed();
    const QString permission = qEnvironmentVariable("TAVRIN_PUSH_PERMISSION").trimmed().toLower();
    Authorization answer = Authorization::Authorized;
    if (permission == QLatin1String("denied"))
        answer = Authorization::Denied;
    else if (permission == QLatin1String("provisional"))
        answer = Authorization::Provisional;
    return std::make_shared<ScriptedPushService>(token.isEmpty() ? std::nullopt : std::optional<QString>(token),
                                                 answer);
}

constinit const di::Provider<std::shared_ptr<PushService>> pushServiceProvider(
    u"pushServiceProvider", [](di::Ref ref) -> std::shared_ptr<PushService> {
        if (ref.read(appConfigProvider).isDev()) {
            if (auto scripted = ScriptedPushService::fromEnvironment())
                return scripted;
        }
        return std::make_shared<DesktopPushService>();
    });
