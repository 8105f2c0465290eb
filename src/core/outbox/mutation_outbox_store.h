#pragma once
// Where each owner's outbox is kept: one JSON text per owner in the secure storage. There is no
// delete; an emptied outbox is written with two empty lists.

#include "core/auth/credential_store.h"
#include "core/outbox/mutation_outbox_scope.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class MutationOutboxStore {
public:
    virtual ~MutationOutboxStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(MutationOutboxScope scope) = 0;
    virtual QCoro::Task<void> write(MutationOutboxScope scope, QString text) = 0;
    // Keeps a stored text that could not be read whole beside the owner's queue, under a name of
    // its own, so that the next write does not destroy it.
    virtual QCoro::Task<void> keepAside(MutationOutboxScope scope, QString text) = 0;
};

// The secure storage under the scope's storage key. Holds nothing of its own but the store it
// talks to.
class SecureMutationOutboxStore final : public MutationOutboxStore {
public:
    explicit SecureMutationOutboxStore(std::shared_ptr<SecretStore> secrets) : m_secrets(std::move(secrets)) {}
    QCoro::Task<std::optional<QString>> read(MutationOutboxScope scope) override;
    QCoro::Task<void> write(MutationOutboxScope scope, QString text) override;
    // Under the owner's key + ".unreadable-" + the local time (yyyyMMddHHmmsszzz).
    QCoro::Task<void> keepAside(MutationOutboxScope scope, QString text) override;

private:
    std::shared_ptr<SecretStore> m_secrets;
};
