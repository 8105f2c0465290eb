#include "core/auth/secret_prefetch.h"

// GLib names a struct member "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

#include "core/di/container.h"
#include "core/platform/gio.h"
#include "core/platform/shared_library.h"

#include <QByteArray>
#include <QEventLoop>
#include <QTimer>
#include <qcoro/qcorosignal.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace secret_prefetch {

namespace {

// The items the keychain library writes: its schema, with the key as "user", the service as "server"
// and "type" telling whether the secret is stored as text ("plaintext") or as base64 ("base64").
const SecretSchema* keychainSchema()
{
    static const SecretSchema schema = {
        "org.qt.keychain",
        SECRET_SCHEMA_NONE,
        {{"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {"type", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// libsecret is loaded by this thread when it starts, not with the program (it brings GIO and more,
// some 3 ms of every start before `main`); the keychain library loads the same file for itself.
struct Libsecret {
    decltype(&::secret_password_lookup_sync) lookupSync = nullptr;
    decltype(&::secret_password_free) free = nullptr;
};

std::optional<Libsecret> loadLibsecret()
{
    // GIO first, which libsecret works through: the UI thread then finds it loaded as well.
    if (!gio::functions())
        return std::nullopt;
    desktop::SharedLibrary library(QStringLiteral("libsecret-1.so.0"));
    Libsecret functions;
    library.resolve(functions.lookupSync, "secret_password_lookup_sync");
    library.resolve(functions.free, "secret_password_free");
    if (!library.complete())
        return std::nullopt;
    return functions;
}

enum class Outcome { Pending, Found, Missing, Failed };

struct Entry {
    Outcome outcome = Outcome::Pending;
    std::string bytes;  // the stored text's UTF-8 bytes when found
    bool taken = false;
};

// Shared by the reading thread and the UI thread; everything in it is guarded by `mutex`.
struct State {
    std::mutex mutex;
    std::string service;
    std::map<std::string, Entry> entries;
    bool stopped = false;
    // The readers on the UI thread that wait for an answer: the key each waits for, and its waker.
    std::vector<std::pair<std::string, di::Waker*>> waiting;
};

std::shared_ptr<State>& current()
{
    static std::shared_ptr<State> state;
    return state;
}

// One lookup the way the keychain library reads: the text form first, then the base64 form.
Entry lookup(const Libsecret& libsecret, const std::string& service, const std::string& key)
{
    Entry entry;
    for (const char* type : {"plaintext", "base64"}) {
        GError* error = nullptr;
        gchar* secret = libsecret.lookupSync(keychainSchema(), nullptr, &error, "user", key.c_str(), "server",
                                             service.c_str(), "type", type, nullptr);
        if (error) {
            g_error_free(error);
            entry.outcome = Outcome::Failed;
            return entry;
        }
        if (secret) {
            entry.bytes = std::string(secret);
            libsecret.free(secret);
            if (std::string_view(type) == "base64") {
                const QByteArray decoded = QByteArray::fromBase64(QByteArray::fromStdString(entry.bytes));
                entry.bytes = decoded.toStdString();
            }
            entry.outcome = Outcome::Found;
            return entry;
        }
    }
    entry.outcome = Outcome::Missing;
    return entry;
}

void run(const std::shared_ptr<State>& state, const std::vector<std::string>& keys)
{
    const std::optional<Libsecret> libsecret = loadLibsecret();
    for (const std::string& key : keys) {
        // Without libsecret nothing is known here; the keychain library then answers (or says why not).
        Entry entry = libsecret ? lookup(*libsecret, state->service, key) : Entry{Outcome::Failed};
        const std::lock_guard lock(state->mutex);
        auto& slot = state->entries[key];
        if (slot.outcome == Outcome::Pending) {  // a write may have dropped it meanwhile
            slot.outcome = entry.outcome;
            slot.bytes = std::move(entry.bytes);
        }
        if (state->stopped)
            return;
        // Each key's readers go on as soon as it is answered, not after the keys behind it. Posted
        // under the lock: a waker leaves the list (and may be destroyed) only under it too.
        for (const auto& [waitedKey, waker] : state->waiting) {
            if (waitedKey == key)
                QMetaObject::invokeMethod(waker, [waker] { Q_EMIT waker->fired(); }, Qt::QueuedConnection);
        }
    }
}

// A reader on the UI thread waiting for the answers. It leaves the list however the wait ends, so the
// thread never posts to a destroyed waker.
struct Registration {
    State& state;
    di::Waker waker;
    bool listed = false;
    ~Registration()
    {
        const std::lock_guard lock(state.mutex);
        std::erase_if(state.waiting, [this](const auto& waiter) { return waiter.second == &waker; });
    }
};

}  // namespace

void start(const QString& service, const QStringList& keys)
{
    if (current())
        return;
    auto state = std::make_shared<State>();
    state->service = service.toStdString();
    std::vector<std::string> names;
    for (const QString& key : keys) {
        names.push_back(key.toStdString());
        state->entries[names.back()];
    }
    current() = state;
    std::thread([state, names] { run(state, names); }).detach();
}

void stop()
{
    if (const auto state = current()) {
        const std::lock_guard lock(state->mutex);
        state->stopped = true;
        state->waiting.clear();
    }
    current().reset();
}

QCoro::Task<std::optional<Answer>> take(QString service, QString key)
{
    const std::shared_ptr<State> state = current();
    if (!state)
        co_return std::nullopt;
    const std::string name = key.toStdString();
    Registration registration{*state};
    {
        const std::lock_guard lock(state->mutex);
        if (state->stopped || state->service != service.toStdString())
            co_return std::nullopt;
        const auto it = state->entries.find(name);
        if (it == state->entries.end() || it->second.taken || it->second.outcome == Outcome::Failed)
            co_return std::nullopt;
        it->second.taken = true;
        if (it->second.outcome == Outcome::Pending) {
            state->waiting.emplace_back(name, &registration.waker);
            registration.listed = true;
        }
    }
    if (registration.listed)
        co_await qCoro(&registration.waker, &di::Waker::fired);
    const std::lock_guard lock(state->mutex);
    const Entry& entry = state->entries[name];
    switch (entry.outcome) {
    case Outcome::Found:
        co_return Answer{QString::fromStdString(entry.bytes)};
    case Outcome::Missing:
        co_return Answer{std::nullopt};
    default:
        co_return std::nullopt;
    }
}

std::optional<bool> stored(const QString& service, const QString& key)
{
    const auto state = current();
    if (!state)
        return std::nullopt;
    const std::lock_guard lock(state->mutex);
    if (state->stopped || state->service != service.toStdString())
        return std::nullopt;
    const auto it = state->entries.find(key.toStdString());
    if (it == state->entries.end())
        return std::nullopt;
    switch (it->second.outcome) {
    case Outcome::Found:
        return true;
    case Outcome::Missing:
        return false;
    default:
        return std::nullopt;
    }
}

std::optional<bool> storedWithin(const QString& service, const QString& key, std::chrono::milliseconds wait)
{
    const std::shared_ptr<State> state = current();
    if (!state)
        return std::nullopt;
    const std::string name = key.toStdString();
    Registration registration{*state};
    {
        const std::lock_guard lock(state->mutex);
        const auto it = state->entries.find(name);
        if (!state->stopped && it != state->entries.end() && it->second.outcome == Outcome::Pending) {
            state->waiting.emplace_back(name, &registration.waker);
            registration.listed = true;
        }
    }
    if (registration.listed) {
        QEventLoop loop;
        QObject::connect(&registration.waker, &di::Waker::fired, &loop, &QEventLoop::quit);
        QTimer::singleShot(wait, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return stored(service, key);
}

void forget(const QString& service, const QString& key)
{
    const auto state = current();
    if (!state)
        return;
    const std::lock_guard lock(state->mutex);
    if (state->service != service.toStdString())
        return;
    if (auto it = state->entries.find(key.toStdString()); it != state->entries.end())
        it->second.outcome = Outcome::Failed;
}

}  // namespace secret_prefetch
