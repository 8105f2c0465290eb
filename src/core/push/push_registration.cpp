#include "core/push/push_registration.h"

#include "core/api/frappe_exception.h"
#include "core/auth/session_controller.h"
#include "core/logging/log_categories.h"

#include <QDebug>

namespace {
void logLine(const QString& prefix, const std::exception_ptr& error)
{
    qCDebug(logPush).noquote() << prefix + errorText(error);
}
}  // namespace

PushRegistration::PushRegistration(di::Ref ref)
    : m_container(&ref.container()), m_service(ref.read(pushServiceProvider))
{
}

PushRegistration::~PushRegistration()
{
    dispose();
}

void PushRegistration::start()
{
    if (!m_container || m_disposed)
        return;
    m_session = m_container->listen(
        sessionProvider,
        [this](const std::optional<di::AsyncValue<Session>>&, const di::AsyncValue<Session>& next) { onSession(next); },
        true);
}

void PushRegistration::onSession(const di::AsyncValue<Session>& state)
{
    // A loading or failed state still carries the session from before.
    const std::optional<Session>& session = state.value();
    const bool signedIn = session && session->signedIn();
    if (signedIn == m_signedIn)
        return;
    m_signedIn = signedIn;
    if (!signedIn)
        return;
    // The next turn: the session's listeners hear of a change before the authenticated client is
    // rebuilt for it, and the registration must go out with the new credentials.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_disposed)
                announce();
        },
        Qt::QueuedConnection);
}

std::shared_ptr<PushRepository> PushRegistration::repository() const
{
    if (!m_container)
        throw std::runtime_error("the application is closing");
    return m_container->read(pushRepositoryProvider);
}

QCoro::Task<void> PushRegistration::announce()
{
    QPointer<PushRegistration> self(this);
    if (!m_notifications) {
        auto notifications = co_await PushNotifications::setUp(m_service);
        if (!self)
            co_return;
        if (!m_notifications)
            m_notifications = std::move(notifications);
    }
    auto notifications = m_notifications;
    if (!notifications)
        co_return;  // the next signed-in edge tries again
    try {
        const std::optional<QString> token = co_await notifications->askAndGetToken();
        if (!self || self->m_disposed || !token)
            co_return;
        m_token = token;
        auto repo = repository();
        co_await repo->registerToken(*token);
        if (!self || self->m_disposed)
            co_return;
        if (!m_tokenChanges) {
            m_tokenChanges = connect(notifications->tokenChanges(), &PushService::tokenRefreshed, this,
                                     &PushRegistration::onTokenRefreshed);
        }
    } catch (...) {
        logLine(QStringLiteral("Push registration failed: "), std::current_exception());
    }
}

void PushRegistration::onTokenRefreshed(const QString& token)
{
    m_token = token;
    reRegister(token);
}

QCoro::Task<void> PushRegistration::reRegister(QString token)
{
    try {
        // Sent with whatever client the session has now, also a signed-out one: its failure is
        // logged, and the next sign-in announces the token anyway.
        auto repo = repository();
        co_await repo->registerToken(std::move(token));
    } catch (...) {
        logLine(QStringLiteral("Push re-registration failed: "), std::current_exception());
    }
}

QCoro::Task<void> PushRegistration::withdrawNow()
{
    // Forgotten before anything is sent, so that a second call (or a sign-out racing this one)
    // sends nothing.
    const std::optional<QString> token = std::exchange(m_token, std::nullopt);
    if (!token)
        co_return;
    try {
        auto repo = repository();
        co_await repo->forget(*token);
    } catch (...) {
        logLine(QStringLiteral("Push withdrawal failed: "), std::current_exception());
    }
}

void PushRegistration::dispose()
{
    m_disposed = true;
    if (m_tokenChanges)
        disconnect(m_tokenChanges);
    m_tokenChanges = {};
    m_session.close();
}

constinit const di::Provider<std::shared_ptr<PushRegistration>> pushRegistrationProvider(
    u"pushRegistrationProvider", [](di::Ref ref) {
        auto registration = std::make_shared<PushRegistration>(ref);
        std::weak_ptr<PushRegistration> weak = registration;
        ref.onDispose([weak] {
            if (auto r = weak.lock())
                r->dispose();
        });
        registration->start();
        return registration;
    });
