#include "core/outbox/outbox_providers.h"

#include "core/api/api_providers.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/logging/start_detached.h"

#include <QPointer>
#include <qcoro/qcorotimer.h>

#include <chrono>

void startOutboxFlush(std::shared_ptr<MutationOutbox> outbox, std::shared_ptr<FrappeClient> client)
{
    if (outbox && client)
        startDetached(logOutbox, "Outbox flush failed",
                      [outbox, client]() mutable { return outbox->retryPending(std::move(client)); });
}

namespace {

// The queue stored for an owner whose session the server has just confirmed (the restore's check, a
// sign-in) goes out as soon as it is merged in, whatever the first screen reads: those answers come
// through the sign-in's own client, whose answers start no flush, and a first screen that reads
// nothing from the server would leave the queue waiting. An offline start is not confirmed; its
// queue goes out after the first answer, as ever.
QCoro::Task<void> flushConfirmedOwner(QPointer<di::Container> container, std::weak_ptr<MutationOutbox> weak,
                                      MutationOutboxScope owner)
{
    // Never inside the provider's own build: the client is read below.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (auto outbox = weak.lock()) {
        QCoro::Task<void> merged = outbox->ready();
        co_await std::move(merged);
    }
    auto outbox = weak.lock();
    if (!container || !outbox || outbox->scope() != owner)
        co_return;
    if (outboxScopeFor(container->read(sessionProvider).value()) != owner
        || !container->notifier(sessionProvider)->confirmed())
        co_return;
    QCoro::Task<void> flush = outbox->retryPending(container->read(frappeClientProvider));
    co_await std::move(flush);
}

}  // namespace

constinit const di::Provider<std::shared_ptr<MutationOutboxStore>> mutationOutboxStoreProvider(
    u"mutationOutboxStoreProvider", [](di::Ref ref) -> std::shared_ptr<MutationOutboxStore> {
        return std::make_shared<SecureMutationOutboxStore>(ref.watch(secretStoreProvider));
    });

constinit const di::Provider<std::shared_ptr<MutationOutbox>> mutationOutboxProvider(
    u"mutationOutboxProvider", [](di::Ref ref) {
        auto store = ref.watch(mutationOutboxStoreProvider);
        const std::optional<Session> session = ref.read(sessionProvider).value();
        const std::optional<MutationOutboxScope> owner = outboxScopeFor(session);
        auto outbox = MutationOutbox::create(store, owner);
        std::weak_ptr<MutationOutbox> weak = outbox;
        QPointer<di::Container> container(&ref.container());
        if (owner)
            startDetached(logOutbox, "Stored queue not sent",
                          [container, weak, owner] { return flushConfirmedOwner(container, weak, *owner); });
        // Only a change of server or user re-scopes; a re-check or a reload that carries the same
        // session does nothing.
        auto subscription = std::make_shared<di::Subscription>(ref.container().listen(
            sessionProvider, [weak, container](const auto&, const di::AsyncValue<Session>& next) {
                auto o = weak.lock();
                if (!o)
                    return;
                const auto scope = outboxScopeFor(next.value());
                if (scope == o->scope())
                    return;
                startDetached(logOutbox, "Outbox not re-scoped", [o, scope, container]() -> QCoro::Task<void> {
                    QCoro::Task<void> activation = o->activate(scope);
                    co_await std::move(activation);
                    if (!scope)
                        co_return;
                    QCoro::Task<void> flush = flushConfirmedOwner(container, o, *scope);
                    co_await std::move(flush);
                });
            }));
        ref.onDispose([outbox, subscription] {
            subscription->close();
            outbox->dispose();
        });
        return outbox;
    });

constinit const di::NotifierProvider<MutationOutboxSnapshotNotifier> mutationOutboxSnapshotProvider(
    u"mutationOutboxSnapshotProvider",
    [](di::Ref ref) {
        auto notifier = std::make_shared<MutationOutboxSnapshotNotifier>();
        auto outbox = ref.watch(mutationOutboxProvider);
        auto* raw = notifier.get();
        QObject::connect(outbox.get(), &MutationOutbox::snapshotChanged, raw, [raw](const OutboxSnapshot& snapshot) {
            raw->setState(di::AsyncValue<OutboxSnapshot>::data(snapshot));
        });
        return notifier;
    },
    [](MutationOutboxSnapshotNotifier&, di::Ref ref) {
        return di::AsyncValue<OutboxSnapshot>::data(ref.read(mutationOutboxProvider)->snapshot());
    });

void flushOutboxNow(di::Container& container)
{
    // Called from QML handlers and signal slots: nothing may escape.
    try {
        startOutboxFlush(container.read(mutationOutboxProvider), container.read(frappeClientProvider));
    } catch (...) {
        logFailure(logOutbox, "Outbox flush not started", std::current_exception());
    }
}
