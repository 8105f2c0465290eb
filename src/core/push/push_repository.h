#pragma once
// The server's record of this device's push token.

#include "core/api/frappe_client.h"
#include "core/di/container.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

class PushRepository {
public:
    explicit PushRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // Registers the token for the signed-in user (`register` is a C++ keyword). The answer is not
    // read; failures propagate as FrappeException kinds.
    QCoro::Task<void> registerToken(QString token) const;
    // Withdraws the token; the answer is not read; failures propagate.
    QCoro::Task<void> forget(QString token) const;

private:
    std::shared_ptr<FrappeClient> m_client;
};

// A PushRepository over the current session's FrappeClient; rebuilt with it.
extern const di::Provider<std::shared_ptr<PushRepository>> pushRepositoryProvider;
