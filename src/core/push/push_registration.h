#pragma once
// The device's push registration with the server. It follows the session's signed-in edges; sign-out
// withdraws the token while the credentials are still valid.

#include "core/di/container.h"

#include <memory>

class PushRegistration {
public:
    virtual ~PushRegistration() = default;
    // Withdraws the registered token from the server, if there is one; a second call sends nothing.
    virtual QCoro::Task<void> withdrawNow() = 0;
};

// Until a push service is wired in, registration is a no-op.
extern const di::Provider<std::shared_ptr<PushRegistration>> pushRegistrationProvider;
