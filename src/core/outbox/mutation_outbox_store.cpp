/*
 * Keeps an owner's outbox text in the secret store under the scope's storage key, and unreadable
 * texts under longer names beside it.
 */
#include "core/outbox/mutation_outbox_store.h"

#include <QDateTime>

QCoro::Task<std::optional<QString>> SecureMutationOutboxStore::read(MutationOutboxScope scope)
{
    auto secrets = m_secrets;  // the store may go while the read waits
    co_return co_await secrets->readText(scope.storageKey());
}

QCoro::Task<void> SecureMutationOutboxStore::write(MutationOutboxScope scope, QString text)
{
    auto secrets = m_secrets;
    co_await secrets->writeText(scope.storageKey(), std::move(text));
}

QCoro::Task<void> SecureMutationOutboxStore::keepAside(MutationOutboxScope scope, QString text)
{
    auto secrets = m_secrets;
    // The suffix makes a different name from the queue's own, so the queue's next write leaves
    // this text alone.
    const QString key = scope.storageKey() + QStringLiteral(".unreadable-")
                        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    co_await secrets->writeText(key, std::move(text));
}
