#pragma once
// The assistant's wire vocabulary, free of any transport: turn event objects as the realtime channel
// delivers them, read into AssistantEvent, and the conversation history sent with a turn.

#include "core/api/frappe_exception.h"
#include "core/json/json.h"
#include "features/assistant/domain/assistant_event.h"

#include <optional>

namespace assistant_wire {

// The event an event object stands for, by its "type": "delta", "tool", "needs_confirmation",
// "done" or "error". Nothing for another or missing type, and for a delta without text. Members of
// the wrong type read as missing, except a proposal of tool calls that cannot be read whole (not a
// list, an element that is not an object, an id, tool or arguments of the wrong type): the user
// cannot decide on part of a proposal, so that event reads as a failure of unknown kind.
std::optional<AssistantEvent> decodeEvent(const Json& event);

// True for the types that end a turn: "done", "error" and "needs_confirmation".
bool isTerminal(const Json& event);

// The turn an event object belongs to: its "turn_id" when that is a text, else none.
std::optional<QString> turnIdOf(const Json& event);

// The failure kind of a refused or failed turn request: the server's code when it gave one (an
// unlisted code is unknown); without a code a refusal of access or of the session is refused, no
// connection is offline, and anything else unknown.
AssistantFailure failureOf(const FrappeException& failure);

// The "history" list of a turn: one {"role", "text"} per message whose body is not blank, in order;
// "role" is "user" for the user's messages and "assistant" for every other; "text" is the body as
// it stands (not trimmed). Cards, failures and flags stay on the device.
Json history(const QList<ChatMessage>& messages);

}  // namespace assistant_wire
