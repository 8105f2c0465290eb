#pragma once
// A thin wrapper of the push messaging service: set up once per process, then asked for permission
// and the device token, and followed for refreshed tokens.

#include "core/push/push_service.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class PushNotifications {
public:
    explicit PushNotifications(std::shared_ptr<PushService> service) : m_service(std::move(service)) {}

    // The instance of this process for `service`, made on the first successful set-up and cached;
    // a failed set-up logs "Push unavailable: " and gives null, leaving the cache empty so that a
    // later call tries again. Never throws.
    static QCoro::Task<std::shared_ptr<PushNotifications>> setUp(std::shared_ptr<PushService> service);

    // Asks the user's permission; the device token when it is granted (fully or provisionally),
    // else none. Failures of the service propagate.
    QCoro::Task<std::optional<QString>> askAndGetToken() const;

    // Emits `tokenRefreshed` for every new token the service issues.
    PushService* tokenChanges() const { return m_service.get(); }

private:
    std::shared_ptr<PushService> m_service;
};
