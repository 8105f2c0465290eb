#include "core/push/push_notifications.h"

#include "core/api/frappe_exception.h"
#include "core/logging/log_categories.h"

#include <QDebug>

namespace {
// One instance per process. It remembers its service, so that a process with another service (a
// test's) sets up again rather than talk to a service it was not made for.
std::shared_ptr<PushNotifications>& cachedInstance()
{
    static std::shared_ptr<PushNotifications> instance;
    return instance;
}
}  // namespace

QCoro::Task<std::shared_ptr<PushNotifications>> PushNotifications::setUp(std::shared_ptr<PushService> service)
{
    std::shared_ptr<PushNotifications> cached = cachedInstance();
    if (cached && service && cached->m_service == service)
        co_return cached;
    // A known absence is logged like a failed set-up, without throwing: an exception's unwinding reads
    // the program's unwind tables, which the start otherwise never touches.
    const std::optional<QString> absent =
        service ? service->knownUnavailable() : std::optional<QString>(QStringLiteral("no push service"));
    if (absent) {
        qCDebug(logPush).noquote() << QStringLiteral("Push unavailable: ") + *absent;
        co_return std::shared_ptr<PushNotifications>();
    }
    try {
        co_await service->initialise();
    } catch (...) {
        qCDebug(logPush).noquote() << QStringLiteral("Push unavailable: ") + errorText(std::current_exception());
        co_return std::shared_ptr<PushNotifications>();
    }
    // Another set-up may have finished while this one waited: keep the first.
    cached = cachedInstance();
    if (cached && cached->m_service == service)
        co_return cached;
    // Returned through a local: QCoro 0.8 moves from a non-const lvalue given to co_return, which
    // would empty the cache.
    auto made = std::make_shared<PushNotifications>(service);
    cachedInstance() = made;
    co_return made;
}

QCoro::Task<std::optional<QString>> PushNotifications::askAndGetToken() const
{
    auto service = m_service;  // this object may go while the prompt is open
    const auto answer = co_await service->requestPermission();
    if (answer != PushService::Authorization::Authorized && answer != PushService::Authorization::Provisional)
        co_return std::nullopt;
    co_return co_await service->token();
}
