#pragma once
// The one shared outbox of the run, its storage, and its snapshots for the banner and the outbox
// screen.

#include "core/di/container.h"
#include "core/outbox/mutation_outbox.h"

#include <QObject>
#include <memory>

// The secure store of every owner's outbox; may be null (the outbox then lives in memory only).
extern const di::Provider<std::shared_ptr<MutationOutboxStore>> mutationOutboxStoreProvider;

// The shared outbox, alive for the whole run; re-scoped (never rebuilt) when the session's server or
// user changes.
extern const di::Provider<std::shared_ptr<MutationOutbox>> mutationOutboxProvider;

// The shared outbox's snapshots. Starts with the snapshot of the moment it is first read, then
// follows every change.
class MutationOutboxSnapshotNotifier : public QObject, public di::Notifier<di::AsyncValue<OutboxSnapshot>> {
    Q_OBJECT
};
extern const di::NotifierProvider<MutationOutboxSnapshotNotifier> mutationOutboxSnapshotProvider;

// Starts a flush without waiting for it ("Send now", the return to the foreground); nothing escapes.
void startOutboxFlush(std::shared_ptr<MutationOutbox> outbox, std::shared_ptr<FrappeClient> client);

// Reads the shared outbox and the client at this moment and starts a flush without waiting.
void flushOutboxNow(di::Container& container);
