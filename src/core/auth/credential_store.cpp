/*
 * Keeps the server address and the credentials as text in the desktop keyring. A read passes from
 * SecureCredentialStore, which picks the key and handles the JSON, through BoundedSecretStore,
 * which limits the wait, to KeychainSecretStore, which tries the prefetched answer before it runs
 * a keychain job. Failures come back as StorageError or one of its subclasses, an absent entry as
 * nullopt. MemorySecretStore replaces the keyring with a hash and switches that imitate slow,
 * hung, failing or absent storage.
 */
#include "core/auth/credential_store.h"

#include "core/auth/secret_prefetch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTimer>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>
#include <qt6keychain/keychain.h>

namespace {

template <class JobT>
QCoro::Task<void> runJob(JobT* job)
{
    // The caller's unique_ptr owns the job. With auto-delete left on, the job would delete itself
    // after finishing, while the caller still has to read its error and data.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

// Whether this session has no Secret Service at all: no session bus, or nobody owns the service's
// name and no one can be started for it. Asked only once a keychain call has failed, which then
// comes at once (the library says "other error" with the bus's words).
bool secretServiceMissing()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
    if (!names)
        return true;
    const QString service = QStringLiteral("org.freedesktop.secrets");
    const QDBusReply<bool> owned = names->isServiceRegistered(service);
    if (owned.isValid() && owned.value())
        return false;
    const QDBusReply<QStringList> startable = names->activatableServiceNames();
    // A service that is not running but can be started by the bus does not count as missing. A
    // failed query proves nothing, so it gives false too.
    return startable.isValid() && !startable.value().contains(service);
}

// StorageUnavailable tells the caller that a retry cannot help; every other failure keeps the
// library's text. The bus is asked only when the library has not already reported a missing
// backend.
[[noreturn]] void throwFailure(const QKeychain::Job& job)
{
    if (job.error() == QKeychain::NoBackendAvailable || secretServiceMissing())
        throw StorageUnavailable();
    throw StorageError(QStringLiteral("Secure storage: ") + job.errorString());
}

}  // namespace

QCoro::Task<std::optional<QString>> KeychainSecretStore::readText(QString key)
{
    // An early answer without text is still an answer: nothing is stored, so nullopt goes back
    // without a keychain job.
    if (auto early = co_await secret_prefetch::take(m_service, key))
        co_return early->text;
    std::unique_ptr<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(m_service));
    job->setKey(key);
    co_await runJob(job.get());
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throwFailure(*job);
    co_return job->textData();
}

QCoro::Task<void> KeychainSecretStore::writeText(QString key, QString value)
{
    // Dropped before the job starts, so a read made during the write, or after a failed one, does
    // not get the old text.
    secret_prefetch::forget(m_service, key);
    std::unique_ptr<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(m_service));
    job->setKey(key);
    job->setTextData(value);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError)
        throwFailure(*job);
}

QCoro::Task<void> KeychainSecretStore::removeText(QString key)
{
    secret_prefetch::forget(m_service, key);
    std::unique_ptr<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(m_service));
    job->setKey(key);
    co_await runJob(job.get());
    // An entry that is already gone counts as removed, so removing a key twice succeeds.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throwFailure(*job);
}

namespace {

// Waits for `task` at most `limit`; the task runs on alone when the wait gives up.
template <class T>
QCoro::Task<T> bounded(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    struct State {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
        di::Waker waker;
    };
    // Shared between this wait and the runner, because either may end first. With a limit of 15000
    // ms and an answer after 20 s, the wait throws at 15 s and the runner later fills a State that
    // only it still holds.
    auto state = std::make_shared<State>();
    auto runner = [](std::shared_ptr<State> s, QCoro::Task<T> t) -> QCoro::Task<void> {
        try {
            s->value.emplace(co_await std::move(t));
        } catch (...) {
            s->error = std::current_exception();
        }
        s->done = true;
        Q_EMIT s->waker.fired();
    };
    runner(state, std::move(task));
    // A task that ended without suspending has already fired the waker; waiting for that signal
    // now would use up the whole limit.
    if (!state->done)
        co_await qCoro(&state->waker, &di::Waker::fired, limit);
    if (!state->done)
        throw StorageTimeout();
    if (state->error)
        std::rethrow_exception(state->error);
    co_return std::move(*state->value);
}

// Gives void tasks a value to return, since State cannot hold a std::optional<void>.
struct Done {};

QCoro::Task<Done> asDone(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return Done{};
}

}  // namespace

QCoro::Task<std::optional<QString>> BoundedSecretStore::readText(QString key)
{
    auto inner = m_inner;  // the call may outlive this store
    co_return co_await bounded(inner->readText(std::move(key)), m_timeout);
}

QCoro::Task<void> BoundedSecretStore::writeText(QString key, QString value)
{
    auto inner = m_inner;
    co_await bounded(asDone(inner->writeText(std::move(key), std::move(value))), m_timeout);
}

QCoro::Task<void> BoundedSecretStore::removeText(QString key)
{
    auto inner = m_inner;
    co_await bounded(asDone(inner->removeText(std::move(key))), m_timeout);
}

QCoro::Task<std::optional<QString>> MemorySecretStore::readText(QString key)
{
    // Counted before any switch is looked at, so reads that fail or hang are included.
    ++reads;
    if (missing)
        throw StorageUnavailable();
    if (hang) {
        // The waker is local and nothing fires it, so this await does not end by itself.
        di::Waker never;
        co_await qCoro(&never, &di::Waker::fired);
    }
    if (readDelayMs > 0) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(readDelayMs);
        co_await timer;
    }
    // Checked after the delay: with readDelayMs at 50 and failReads set, the read fails only after
    // about 50 ms.
    if (failReads)
        throw StorageError(QStringLiteral("Secure storage: read refused"));
    auto it = entries.constFind(key);
    if (it == entries.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<void> MemorySecretStore::writeText(QString key, QString value)
{
    if (missing)
        throw StorageUnavailable();
    if (hang) {
        di::Waker never;
        co_await qCoro(&never, &di::Waker::fired);
    }
    if (failWrites)
        throw StorageError(QStringLiteral("Secure storage: write refused"));
    entries.insert(key, value);
    co_return;
}

QCoro::Task<void> MemorySecretStore::removeText(QString key)
{
    if (missing)
        throw StorageUnavailable();
    if (failWrites)
        throw StorageError(QStringLiteral("Secure storage: write refused"));
    entries.remove(key);
    co_return;
}

QCoro::Task<std::optional<QString>> SecureCredentialStore::readServerUrl()
{
    co_return co_await m_secrets->readText(serverKey);
}

QCoro::Task<void> SecureCredentialStore::writeServerUrl(QString url)
{
    co_await m_secrets->writeText(serverKey, url);
}

QCoro::Task<std::optional<AuthCredentials>> SecureCredentialStore::read()
{
    const auto text = co_await m_secrets->readText(credentialsKey);
    if (!text)
        co_return std::nullopt;
    const auto parsed = json::parse(*text);
    // Text that is not a JSON object is treated as no credentials, so a damaged entry leads to a
    // signed-out start and not to an error. A storage failure still throws from the read above.
    if (!parsed || !parsed->is_object())
        co_return std::nullopt;
    co_return AuthCredentials::fromJson(*parsed);
}

QCoro::Task<void> SecureCredentialStore::write(AuthCredentials credentials)
{
    co_await m_secrets->writeText(credentialsKey, json::dumpText(credentials.toJson()));
}

QCoro::Task<void> SecureCredentialStore::clear()
{
    co_await m_secrets->removeText(credentialsKey);
}

// constinit has the provider initialised at compile time, so other static objects can refer to it
// whatever the order of initialisation.
constinit const di::Provider<std::shared_ptr<SecretStore>> secretStoreProvider(
    u"secretStoreProvider",
    [](di::Ref) -> std::shared_ptr<SecretStore> {
        return std::make_shared<BoundedSecretStore>(std::make_shared<KeychainSecretStore>());
    });

constinit const di::Provider<std::shared_ptr<CredentialStore>> credentialStoreProvider(
    u"credentialStoreProvider", [](di::Ref ref) -> std::shared_ptr<CredentialStore> {
        return std::make_shared<SecureCredentialStore>(ref.watch(secretStoreProvider));
    });
