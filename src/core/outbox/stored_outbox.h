#pragma once
// The stored text of one owner's outbox: {"version":1,"pending":[...],"rejected":[...]}, compact,
// members in that order. Reading is strict: a text that is not exactly this shape fails with
// OutboxFormatError and the owner's outbox starts empty (its next write replaces the text).

#include "core/outbox/pending_mutation.h"

#include <QString>
#include <stdexcept>

class OutboxFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace stored_outbox {

QString encode(const OutboxSnapshot& state);
Json pendingToJson(const PendingMutation& command);

// Throws OutboxFormatError ("Unsupported mutation outbox snapshot", "Invalid mutation list",
// "Invalid mutation record", "Invalid mutation command", or a type failure of a reason).
OutboxSnapshot decode(const QString& text);
PendingMutation pendingFromJson(const Json& value);

// What the outbox restores from a stored text: every command that can still be read. A text that
// is not exactly the stored shape (garbage, cut short, a member of the wrong type) loses only what
// is damaged; an unknown version is read as nothing, since its commands may mean something else.
// `damaged` says that something was left out.
struct Salvaged {
    OutboxSnapshot snapshot;
    bool damaged = false;
};
Salvaged decodeSalvaging(const QString& text);

}  // namespace stored_outbox
