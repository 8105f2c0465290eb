#pragma once
// The one path of the write commands that must survive a lost connection. `execute` sends a command
// at once; when the server cannot be reached the command stays queued (and stored for its owner),
// and a later flush (`retryPending`) sends it with the same idempotency key. Commands the server
// turns down during a flush move to a bounded list of refused commands.
//
// Everything runs on the UI event loop. Every coroutine keeps the outbox alive while it runs and
// checks the owner's epoch after each wait: work begun for one owner never writes into another's
// lists or storage.

#include "core/api/frappe_client.h"
#include "core/outbox/mutation_outbox_scope.h"
#include "core/outbox/mutation_outbox_store.h"
#include "core/outbox/pending_mutation.h"
#include "core/outbox/stored_outbox.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class MutationOutbox : public QObject, public std::enable_shared_from_this<MutationOutbox> {
    Q_OBJECT
public:
    static constexpr int kRejectedCap = 20;
    static constexpr std::chrono::milliseconds kStorageTimeout{2000};

    // Without a store or a scope the queue lives in memory only. A scope is activated at once.
    static std::shared_ptr<MutationOutbox> create(std::shared_ptr<MutationOutboxStore> store = {},
                                                  std::optional<MutationOutboxScope> scope = std::nullopt);
    ~MutationOutbox() override;

    // Queues the command, sends it and returns the whole answer body. Throws MutationQueued when the
    // server could not be reached (the command stays queued); rethrows every other failure after
    // dropping the command.
    QCoro::Task<Json> execute(std::shared_ptr<FrappeClient> client, QString path, Json params);
    // A flush: sends the queued commands in order; never throws for a failed command. Returns at
    // once when a flush is already running.
    QCoro::Task<void> retryPending(std::shared_ptr<FrappeClient> client);
    QCoro::Task<void> dismissRejected(QString key);
    QCoro::Task<void> clearRejected();
    // Switches to another owner's queue; completes once that owner's stored outbox is merged in.
    QCoro::Task<void> activate(std::optional<MutationOutboxScope> scope);
    // Closes the snapshot stream and stops the work under way from writing anything.
    void dispose();
    // Completes once the current owner's stored outbox has been merged in (at once when no restore
    // runs).
    QCoro::Task<void> ready() { return ensureReady(); }

    OutboxSnapshot snapshot() const;
    const std::optional<MutationOutboxScope>& scope() const { return m_scope; }
    bool isFlushing() const { return m_sending; }

    // "mobile-" + clock in microseconds (base 36) + "-" + a secure random number below 2^31 - 1
    // (base 36).
    static QString newRandomKey();
    static QString makeKey(qint64 microsSinceEpoch, quint32 random);

Q_SIGNALS:
    // One event after every change, delivered from the event loop, never inside the changing call.
    void snapshotChanged(const OutboxSnapshot& snapshot);
    void restoreFinished();
    void writeFinished();

private:
    using Command = std::shared_ptr<const PendingMutation>;
    struct Refusal {
        std::optional<QString> message;
    };

    MutationOutbox(std::shared_ptr<MutationOutboxStore> store);

    QCoro::Task<void> ensureReady();
    QCoro::Task<void> restore(MutationOutboxScope scope, quint64 epoch);
    QCoro::Task<void> persist();
    QCoro::Task<void> reject(const Command& command, std::optional<QString> reason);
    void emitSnapshot();
    bool removePending(const Command& command);
    void mergeStored(const QString& text);
    stored_outbox::Salvaged salvage(const QString& text);
    static std::optional<Refusal> refusalFrom(const Json& body);

    std::shared_ptr<MutationOutboxStore> m_store;
    QList<Command> m_pending;
    QList<RejectedMutation> m_rejected;
    bool m_sending = false;
    std::optional<MutationOutboxScope> m_scope;
    bool m_restoring = false;
    bool m_closed = false;
    // Bumped on every change of owner (and on dispose); work that began under another epoch stops.
    quint64 m_epoch = 0;
    // The owner's stored text could not be read in time: read it again before the first write, so
    // that a queue we never saw is not overwritten.
    bool m_storedUnread = false;
    bool m_writing = false;
    // Part of the owner's stored text could not be read; texts still to be kept aside before the
    // next write.
    bool m_unreadablePart = false;
    QStringList m_keepAside;
    // Commands whose `execute` is waiting for their answer; a flush leaves them alone.
    QSet<const PendingMutation*> m_inFlight;
};

// Executes a command through the outbox and reads its answer's payload as `Result`
// (`Result::fromJson`). Everything is taken by value, so the caller may go while the command runs.
template <class Result>
QCoro::Task<Result> executeCommand(std::shared_ptr<MutationOutbox> outbox, std::shared_ptr<FrappeClient> client,
                                   QString path, Json params)
{
    const Json answer = co_await outbox->execute(std::move(client), std::move(path), std::move(params));
    co_return Result::fromJson(json::payloadOf(answer));
}
