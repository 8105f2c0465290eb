#include "core/outbox/outbox_providers.h"

#include "core/api/api_providers.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/logging/start_detached.h"

void startOutboxFlush(std::shared_ptr<MutationOutbox> outbox, std::shared_ptr<FrappeClient> client)
{
    if (outbox && client)
        startDetached(logOutbox, "Outbox flush failed",
                      [outbox, client]() mutable { return outbox->retryPending(std::move(client)); });
}

constinit const di::Provider<std::shared_ptr<MutationOutboxStore>> mutationOutboxStoreProvider(
    u"mutationOutboxStoreProvider", [](di::Ref ref) -> std::shared_ptr<MutationOutboxStore> {
        return std::make_shared<SecureMutationOutboxStore>(ref.watch(secretStoreProvider));
    });

constinit const di::Provider<std::shared_ptr<MutationOutbox>> mutationOutboxProvider(
    u"mutationOutboxProvider", [](di::Ref ref) {
        auto store = ref.watch(mutationOutboxStoreProvider);
        const std::optional<Session> session = ref.read(sessionProvider).value();
        auto outbox = MutationOutbox::create(store, outboxScopeFor(session));
        std::weak_ptr<MutationOutbox> weak = outbox;
        // Only a change of server or user re-scopes; a re-check or a reload that carries the same
        // session does nothing.
        auto subscription = std::make_shared<di::Subscription>(ref.container().listen(
            sessionProvider, [weak](const auto&, const di::AsyncValue<Session>& next) {
                auto o = weak.lock();
                if (!o)
                    return;
                const auto scope = outboxScopeFor(next.value());
                if (scope != o->scope())
                    startDetached(logOutbox, "Outbox not re-scoped", [o, scope] { return o->activate(scope); });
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
