#pragma once
// The records of the mutation outbox: a queued command, a refused one, and the snapshot observers
// receive. Plain values: the outbox itself tells commands apart by identity (it holds them through
// shared pointers), these copies are what leaves it.

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <exception>
#include <optional>

struct PendingMutation {
    QString key;    // the idempotency key, the same for every send of this command
    QString path;   // dotted method path, always sent as a POST to /api/method/<path>
    Json params;    // the call parameters as given, without the idempotency key
    bool operator==(const PendingMutation&) const = default;
};

struct RejectedMutation {
    PendingMutation command;
    std::optional<QString> reason;  // the server's words; none when it gave none
    bool operator==(const RejectedMutation&) const = default;
};

struct OutboxSnapshot {
    QList<PendingMutation> pending;    // queue order, oldest first
    QList<RejectedMutation> rejected;  // oldest first
    // Part of the owner's stored queue could not be read when it was restored: what could be read
    // is in the lists, the stored text was kept aside, and the outbox screen says so.
    bool unreadablePart = false;
    bool operator==(const OutboxSnapshot&) const = default;

    bool isEmpty() const { return pending.isEmpty() && rejected.isEmpty(); }
    int pendingCount() const { return int(pending.size()); }
    int rejectedCount() const { return int(rejected.size()); }
};

// Thrown by MutationOutbox::execute when the server could not be reached and the command was kept
// for a later flush. Not a failure: callers test for it before they treat anything as one.
class MutationQueued : public std::exception {
public:
    const char* what() const noexcept override { return "mutation queued"; }
};
