#pragma once
// Where the server address and the credentials live: the operating system's secure storage.

#include "core/auth/auth_credentials.h"
#include "core/di/container.h"

#include <QHash>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

// A failure of the secure storage itself (locked keyring, no Secret Service, ...).
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The secure storage did not answer in time (a keyring that hangs, or waits for an unlock nobody
// gives). Not asked again at once: each attempt would wait as long.
class StorageTimeout : public StorageError {
public:
    StorageTimeout() : StorageError(QStringLiteral("Secure storage: the keyring did not answer")) {}
};

// There is no secure storage on this desktop (no Secret Service answers on the session bus). Asking
// again cannot help until someone starts one, so the answer is final for the call.
class StorageUnavailable : public StorageError {
public:
    StorageUnavailable() : StorageError(QStringLiteral("Secure storage: no keyring on this desktop")) {}
};

// A small store of text secrets under text keys; the outbox keeps its queue here too.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual QCoro::Task<std::optional<QString>> readText(QString key) = 0;
    virtual QCoro::Task<void> writeText(QString key, QString value) = 0;
    virtual QCoro::Task<void> removeText(QString key) = 0;
};

// The Secret Service through QtKeychain; the insecure fallback stays off.
class KeychainSecretStore final : public SecretStore {
public:
    static QString defaultService() { return QStringLiteral("tavrin-zazi"); }
    explicit KeychainSecretStore(QString service = defaultService()) : m_service(std::move(service)) {}
    QCoro::Task<std::optional<QString>> readText(QString key) override;
    QCoro::Task<void> writeText(QString key, QString value) override;
    QCoro::Task<void> removeText(QString key) override;

private:
    QString m_service;
};

// Bounds every call of another store: a call that has not ended after `timeout` throws
// StorageTimeout (the call itself runs on and its late result goes nowhere). The platform's store is
// always used through it, so a keyring that cannot answer never holds up start-up or a sign-in.
class BoundedSecretStore final : public SecretStore {
public:
    static constexpr std::chrono::milliseconds kTimeout{15000};
    explicit BoundedSecretStore(std::shared_ptr<SecretStore> inner, std::chrono::milliseconds timeout = kTimeout)
        : m_inner(std::move(inner)), m_timeout(timeout) {}
    QCoro::Task<std::optional<QString>> readText(QString key) override;
    QCoro::Task<void> writeText(QString key, QString value) override;
    QCoro::Task<void> removeText(QString key) override;

private:
    std::shared_ptr<SecretStore> m_inner;
    std::chrono::milliseconds m_timeout;
};

// For tests: everything in memory; can be told to fail.
class MemorySecretStore final : public SecretStore {
public:
    QCoro::Task<std::optional<QString>> readText(QString key) override;
    QCoro::Task<void> writeText(QString key, QString value) override;
    QCoro::Task<void> removeText(QString key) override;

    QHash<QString, QString> entries;
    bool failReads = false;
    bool failWrites = false;
    int readDelayMs = 0;  // a slow store, for time-out tests
    bool hang = false;    // every call waits for ever, as a keyring that cannot answer
    bool missing = false; // every call throws StorageUnavailable, as a desktop without a keyring
    int reads = 0;
};

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual QCoro::Task<std::optional<QString>> readServerUrl() = 0;
    virtual QCoro::Task<void> writeServerUrl(QString url) = 0;
    virtual QCoro::Task<std::optional<AuthCredentials>> read() = 0;
    virtual QCoro::Task<void> write(AuthCredentials credentials) = 0;
    // Removes the credentials only; the server address stays.
    virtual QCoro::Task<void> clear() = 0;
};

// The credential store over a secret store: "auth.server" and "auth.credentials".
class SecureCredentialStore final : public CredentialStore {
public:
    explicit SecureCredentialStore(std::shared_ptr<SecretStore> secrets) : m_secrets(std::move(secrets)) {}
    QCoro::Task<std::optional<QString>> readServerUrl() override;
    QCoro::Task<void> writeServerUrl(QString url) override;
    QCoro::Task<std::optional<AuthCredentials>> read() override;
    QCoro::Task<void> write(AuthCredentials credentials) override;
    QCoro::Task<void> clear() override;

    static inline const QString serverKey = QStringLiteral("auth.server");
    static inline const QString credentialsKey = QStringLiteral("auth.credentials");

private:
    std::shared_ptr<SecretStore> m_secrets;
};

// The platform's secret store (tests override it with a MemorySecretStore).
extern const di::Provider<std::shared_ptr<SecretStore>> secretStoreProvider;
extern const di::Provider<std::shared_ptr<CredentialStore>> credentialStoreProvider;
