#include "core/outbox/mutation_outbox.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/api/strip_html.h"
#include "core/di/container.h"
#include "core/outbox/outbox_reasons.h"
#include "core/outbox/stored_outbox.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <qcoro/qcorosignal.h>

#include <chrono>

namespace {

// What one send of a command came to. A failure is kept as it is, so `execute` can rethrow it
// unchanged.
struct SendResult {
    std::optional<Json> body;       // the server took the command and said so
    std::exception_ptr error;
    // Temporary trouble (no connection, a time-out, 408, 429, 502 to 504, an answer that is not a
    // JSON object): the command waits for the next flush.
    bool waits = false;
    bool credentialsRefused = false;
    // An answer that is no result of the command (a redirect, or a JSON object without one): nothing
    // says whether it was done, so it goes to the refused list with this reason for the user.
    std::optional<QString> unconfirmed;
};

const QString kUnconfirmedText = outbox_reasons::unconfirmed();
const QString kRedirectedText = outbox_reasons::redirected();

std::exception_ptr capture(const FrappeException& failure)
{
    try {
        failure.raise();
    } catch (...) {
        return std::current_exception();
    }
    return {};  // raise() always throws; the compiler cannot see through the virtual call
}

bool isTemporaryStatus(int status)
{
    return status == 408 || status == 429 || status == 502 || status == 503 || status == 504;
}

// An answer a command's reader takes for its result: its "message" is a map or a text, or, without
// a "message", the answer itself carries members. `{}`, a null or a number are no result.
bool isCommandResult(const Json& body)
{
    if (!body.is_object())
        return false;
    const auto message = body.find("message");
    if (message == body.end())
        return !body.empty();
    return message->is_object() || message->is_string();
}

// The same exchange as FrappeClient::callMethod with POST, but it also tells temporary trouble from
// the server's own refusal, and whether the server refused the credentials (a 401, or a 403 for an
// expired session): a flush stops there instead of turning the queue into refusals, and the sign-out
// follows.
QCoro::Task<SendResult> sendOnce(std::shared_ptr<FrappeClient> client, PendingMutation command)
{
    Json body = command.params.is_object() ? command.params : Json::object();
    body["idempotency_key"] = command.key.toStdString();
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.url = QStringLiteral("/api/method/") + command.path;
    request.json = std::move(body);
    auto http = client->http();
    SendResult out;
    try {
        HttpResponse response = co_await http->send(std::move(request));
        if (!response.data.is_object()) {
            out.waits = true;
            out.error = capture(NetworkFailure());
        } else if (!isCommandResult(response.data)) {
            out.unconfirmed = kUnconfirmedText;
            out.error = capture(ServerFailure(kUnconfirmedText));
        } else {
            out.body = std::move(response.data);
        }
    } catch (const TransportError& e) {
        const auto failure = FrappeException::fromTransportError(e);
        const std::optional<int> status = e.statusCode();
        out.credentialsRefused = credentialsRefused(e);
        if (failure->kind() == FrappeException::Kind::Network
            || (status && isTemporaryStatus(*status))
            || (e.response() && !e.response()->data.is_object() && !(*status >= 300 && *status < 400))) {
            out.waits = !out.credentialsRefused;
            out.error = capture(*failure);
        } else if (status && *status >= 300 && *status < 400) {
            out.unconfirmed = kRedirectedText;
            out.error = capture(ServerFailure(kRedirectedText));
        } else {
            out.error = capture(*failure);
        }
    } catch (...) {
        out.error = std::current_exception();
    }
    co_return out;
}

struct BoundedRead {
    bool ok = false;                // false: failed or timed out; nothing is known about the store
    std::optional<QString> text;
};

// A storage call that may hang: waited for at most `limit`; a late result goes nowhere.
QCoro::Task<BoundedRead> boundedRead(QCoro::Task<std::optional<QString>> task, std::chrono::milliseconds limit)
{
    struct State {
        bool done = false;
        BoundedRead result;
        di::Waker waker;
    };
    auto state = std::make_shared<State>();
    auto runner = [](std::shared_ptr<State> s, QCoro::Task<std::optional<QString>> t) -> QCoro::Task<void> {
        try {
            s->result.text = co_await std::move(t);
            s->result.ok = true;
        } catch (...) {
        }
        s->done = true;
        Q_EMIT s->waker.fired();
    };
    runner(state, std::move(task));
    if (!state->done)
        co_await qCoro(&state->waker, &di::Waker::fired, limit);
    co_return state->done ? state->result : BoundedRead{};
}

// True when the write finished in time and did not fail.
QCoro::Task<bool> boundedWrite(QCoro::Task<void> task, std::chrono::milliseconds limit)
{
    struct State {
        bool done = false;
        bool ok = false;
        di::Waker waker;
    };
    auto state = std::make_shared<State>();
    auto runner = [](std::shared_ptr<State> s, QCoro::Task<void> t) -> QCoro::Task<void> {
        try {
            co_await std::move(t);
            s->ok = true;
        } catch (...) {
        }
        s->done = true;
        Q_EMIT s->waker.fired();
    };
    runner(state, std::move(task));
    if (!state->done)
        co_await qCoro(&state->waker, &di::Waker::fired, limit);
    co_return state->done && state->ok;
}

bool hasKey(const QList<std::shared_ptr<const PendingMutation>>& list, const QString& key)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& c) { return c->key == key; });
}

bool hasKey(const QList<RejectedMutation>& list, const QString& key)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.command.key == key; });
}

}  // namespace

std::shared_ptr<MutationOutbox> MutationOutbox::create(std::shared_ptr<MutationOutboxStore> store,
                                                       std::optional<MutationOutboxScope> scope)
{
    std::shared_ptr<MutationOutbox> outbox(new MutationOutbox(std::move(store)));
    if (scope)
        outbox->activate(std::move(scope));  // runs on; its end is the outbox's readiness
    return outbox;
}

MutationOutbox::MutationOutbox(std::shared_ptr<MutationOutboxStore> store) : m_store(std::move(store)) {}

MutationOutbox::~MutationOutbox() = default;

QString MutationOutbox::makeKey(qint64 microsSinceEpoch, quint32 random)
{
    return QStringLiteral("mobile-") + QString::number(microsSinceEpoch, 36) + QLatin1Char('-')
           + QString::number(random, 36);
}

QString MutationOutbox::newRandomKey()
{
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    const qint64 micros = now.time_since_epoch().count();
    return makeKey(micros, QRandomGenerator::system()->bounded(quint32(2147483647)));
}

OutboxSnapshot MutationOutbox::snapshot() const
{
    OutboxSnapshot out;
    out.pending.reserve(m_pending.size());
    for (const auto& command : m_pending)
        out.pending.append(*command);
    out.rejected = m_rejected;
    out.unreadablePart = m_unreadablePart;
    return out;
}

void MutationOutbox::emitSnapshot()
{
    if (m_closed)
        return;
    const OutboxSnapshot snap = snapshot();
    QMetaObject::invokeMethod(
        this,
        [this, snap] {
            if (!m_closed)
                Q_EMIT snapshotChanged(snap);
        },
        Qt::QueuedConnection);
}

void MutationOutbox::dispose()
{
    m_closed = true;
    ++m_epoch;
    m_sending = false;
    if (m_restoring) {
        m_restoring = false;
        Q_EMIT restoreFinished();
    }
}

bool MutationOutbox::removePending(const Command& command)
{
    return m_pending.removeOne(command);
}

QCoro::Task<void> MutationOutbox::ensureReady()
{
    auto self = shared_from_this();
    while (m_restoring)
        co_await qCoro(this, &MutationOutbox::restoreFinished);
}

QCoro::Task<void> MutationOutbox::activate(std::optional<MutationOutboxScope> scope)
{
    auto self = shared_from_this();
    m_scope = std::move(scope);
    ++m_epoch;
    // A flush of the owner being left stops at its next step; the new owner may flush at once.
    m_sending = false;
    m_storedUnread = false;
    m_unreadablePart = false;
    m_keepAside.clear();
    // Nothing is written for the owner being left: its stored queue stays as it was.
    m_pending.clear();
    m_rejected.clear();
    emitSnapshot();
    if (!m_scope || !m_store || m_closed) {
        if (m_restoring) {
            m_restoring = false;
            Q_EMIT restoreFinished();
        }
        co_return;
    }
    m_restoring = true;
    restore(*m_scope, m_epoch);
    co_await ensureReady();
}

QCoro::Task<void> MutationOutbox::restore(MutationOutboxScope scope, quint64 epoch)
{
    auto self = shared_from_this();
    const BoundedRead read = co_await boundedRead(m_store->read(scope), kStorageTimeout);
    if (epoch != m_epoch)
        co_return;  // a later activate came first; it owns readiness now
    if (!read.ok) {
        m_storedUnread = true;
    } else if (read.text) {
        const stored_outbox::Salvaged stored = salvage(*read.text);
        for (const auto& command : stored.snapshot.pending)
            m_pending.append(std::make_shared<const PendingMutation>(command));
        m_rejected.append(stored.snapshot.rejected);
        emitSnapshot();
    }
    m_restoring = false;
    Q_EMIT restoreFinished();
}

stored_outbox::Salvaged MutationOutbox::salvage(const QString& text)
{
    stored_outbox::Salvaged stored = stored_outbox::decodeSalvaging(text);
    if (stored.damaged) {
        // The whole text is kept aside before anything is written over it (see persist).
        m_unreadablePart = true;
        m_keepAside.append(text);
    }
    return stored;
}

void MutationOutbox::mergeStored(const QString& text)
{
    const OutboxSnapshot stored = salvage(text).snapshot;
    // What was stored is older than anything queued since, so it goes first.
    QList<Command> pending;
    for (const auto& command : stored.pending) {
        if (!hasKey(m_pending, command.key) && !hasKey(m_rejected, command.key))
            pending.append(std::make_shared<const PendingMutation>(command));
    }
    m_pending = pending + m_pending;
    QList<RejectedMutation> rejected;
    for (const auto& entry : stored.rejected) {
        if (!hasKey(m_rejected, entry.command.key))
            rejected.append(entry);
    }
    m_rejected = rejected + m_rejected;
}

QCoro::Task<void> MutationOutbox::persist()
{
    if (!m_store || !m_scope || m_closed)
        co_return;
    auto self = shared_from_this();
    const quint64 epoch = m_epoch;
    const MutationOutboxScope scope = *m_scope;
    // One write at a time, each of the whole state of its moment, so writes cannot land out of order.
    while (m_writing) {
        co_await qCoro(this, &MutationOutbox::writeFinished);
        if (epoch != m_epoch)
            co_return;
    }
    m_writing = true;
    struct Done {
        MutationOutbox* outbox;
        ~Done()
        {
            outbox->m_writing = false;
            Q_EMIT outbox->writeFinished();
        }
    } done{this};

    if (m_storedUnread) {
        const BoundedRead read = co_await boundedRead(m_store->read(scope), kStorageTimeout);
        if (epoch != m_epoch || !read.ok)
            co_return;  // still unknown: leave the stored queue untouched rather than lose it
        if (m_storedUnread) {
            m_storedUnread = false;
            if (read.text)
                mergeStored(*read.text);
        }
    }
    // A damaged text is kept aside first; while that fails, nothing is written over it.
    while (!m_keepAside.isEmpty()) {
        const QString damaged = m_keepAside.first();
        const bool kept = co_await boundedWrite(m_store->keepAside(scope, damaged), kStorageTimeout);
        if (epoch != m_epoch || !kept)
            co_return;
        m_keepAside.removeOne(damaged);
    }
    const QString text = stored_outbox::encode(snapshot());
    co_await boundedWrite(m_store->write(scope, text), kStorageTimeout);
}

std::optional<MutationOutbox::Refusal> MutationOutbox::refusalFrom(const Json& body)
{
    const Json* payload = &body;
    if (body.is_object()) {
        const auto message = body.find("message");
        if (message != body.end())
            payload = &*message;
    }
    if (!payload->is_object())
        return std::nullopt;
    const auto status = payload->find("status");
    if (status == payload->end() || !status->is_string() || status->get<std::string>() != "blocked")
        return std::nullopt;
    Refusal refusal;
    const auto message = payload->find("message");
    if (message != payload->end() && message->is_string() && !message->get_ref<const std::string&>().empty())
        refusal.message = QString::fromStdString(message->get<std::string>());
    return refusal;
}

QCoro::Task<void> MutationOutbox::reject(const Command& command, std::optional<QString> reason)
{
    m_rejected.append(RejectedMutation{*command, std::move(reason)});
    while (m_rejected.size() > kRejectedCap)
        m_rejected.removeFirst();
    co_await persist();
    emitSnapshot();
}

QCoro::Task<Json> MutationOutbox::execute(std::shared_ptr<FrappeClient> client, QString path, Json params)
{
    auto self = shared_from_this();
    co_await ensureReady();
    // A deep copy: later changes to the caller's value cannot reach the queued command.
    auto command = std::make_shared<const PendingMutation>(
        PendingMutation{newRandomKey(), std::move(path), params.is_object() ? params : Json::object()});
    m_pending.append(command);
    const quint64 epoch = m_epoch;
    m_inFlight.insert(command.get());
    co_await persist();
    emitSnapshot();

    SendResult result = co_await sendOnce(std::move(client), *command);
    m_inFlight.remove(command.get());
    if (result.waits)
        throw MutationQueued();
    // Refused credentials: the command stays for this user, the sign-out follows, and the caller
    // hears why.
    if (result.credentialsRefused)
        std::rethrow_exception(result.error);
    const bool live = epoch == m_epoch && !m_closed;
    if (live && result.unconfirmed && m_pending.contains(command)) {
        removePending(command);
        co_await reject(command, result.unconfirmed);
    } else if (live && removePending(command)) {
        co_await persist();
        emitSnapshot();
    }
    if (result.body)
        co_return std::move(*result.body);
    std::rethrow_exception(result.error);
}

QCoro::Task<void> MutationOutbox::retryPending(std::shared_ptr<FrappeClient> client)
{
    auto self = shared_from_this();
    co_await ensureReady();
    if (m_closed || m_sending || m_pending.isEmpty())
        co_return;
    m_sending = true;
    const quint64 epoch = m_epoch;
    const QList<Command> copy = m_pending;
    try {
        for (const auto& command : copy) {
            if (epoch != m_epoch)
                co_return;  // the owner changed: nothing more of this flush may land
            // Gone meanwhile, or its own `execute` is still waiting for the answer: sending it again
            // here would only race that answer.
            if (!m_pending.contains(command) || m_inFlight.contains(command.get()))
                continue;
            m_inFlight.insert(command.get());
            const SendResult result = co_await sendOnce(client, *command);
            m_inFlight.remove(command.get());
            if (epoch != m_epoch)
                co_return;
            // No connection, temporary trouble of the server, or the session ended (the sign-out
            // follows): this command and the ones after it wait for the next flush.
            if (result.waits || result.credentialsRefused)
                break;
            removePending(command);
            if (result.body) {
                if (const auto refusal = refusalFrom(*result.body)) {
                    co_await reject(command, refusal->message);
                } else {
                    co_await persist();
                    emitSnapshot();
                }
                continue;
            }
            std::optional<QString> reason = result.unconfirmed;
            if (!reason) {
                try {
                    std::rethrow_exception(result.error);
                } catch (const FrappeException& e) {
                    reason = plainServerText(e.message());
                } catch (...) {
                }
            }
            co_await reject(command, reason);
        }
    } catch (...) {
        if (epoch == m_epoch)
            m_sending = false;
        throw;
    }
    if (epoch == m_epoch)
        m_sending = false;
}

QCoro::Task<void> MutationOutbox::dismissRejected(QString key)
{
    auto self = shared_from_this();
    co_await ensureReady();
    const auto before = m_rejected.size();
    m_rejected.removeIf([&](const RejectedMutation& r) { return r.command.key == key; });
    if (m_rejected.size() == before)
        co_return;
    co_await persist();
    emitSnapshot();
}

QCoro::Task<void> MutationOutbox::clearRejected()
{
    auto self = shared_from_this();
    co_await ensureReady();
    if (m_rejected.isEmpty())
        co_return;
    m_rejected.clear();
    co_await persist();
    emitSnapshot();
}
