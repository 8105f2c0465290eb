#pragma once
// What one assistant turn tells its listener, whichever assistant answers: pieces of the reply, the
// tool being run, tool calls that wait for the user's decision, the end, or a failure. A turn is a
// sequence of these; the last one of a finished turn is a done, a failed or a needs-confirmation.

#include "core/json/json.h"
#include "features/assistant/domain/chat_thread.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

// A tool call the assistant proposes and the user confirms or refuses.
struct PendingToolCall {
    QString id;          // "" when the server gave none
    QString tool;        // "" when the server gave none
    Json arguments = Json::object();
    bool operator==(const PendingToolCall&) const = default;
};

// A piece of the reply text, to be appended; never empty.
struct AssistantDelta {
    QString text;
    bool operator==(const AssistantDelta&) const = default;
};

// The assistant is running this tool ("" when unnamed).
struct AssistantToolActivity {
    QString tool;
    bool operator==(const AssistantToolActivity&) const = default;
};

// The assistant waits for the user's decision on these calls; `text` is the reply so far.
struct AssistantNeedsConfirmation {
    std::optional<QString> text;
    QList<PendingToolCall> calls;
    QString turnId;      // "" when the server gave none
    bool operator==(const AssistantNeedsConfirmation&) const = default;
};

// The turn is complete; a non-empty `text` is the whole reply. Only the local assistant sets a card.
struct AssistantDone {
    std::optional<QString> text;
    std::optional<ContextCardKind> card;
    bool operator==(const AssistantDone&) const = default;
};

struct AssistantFailed {
    AssistantFailure reason = AssistantFailure::Unknown;
    bool operator==(const AssistantFailed&) const = default;
};

// Exactly these five kinds; consumers tell them apart with std::visit or std::get_if.
using AssistantEvent =
    std::variant<AssistantDelta, AssistantToolActivity, AssistantNeedsConfirmation, AssistantDone, AssistantFailed>;

// The failure kind of a server code (an `ai_error_code` or an error event's "reason"). Exact,
// case-sensitive; an unlisted code, or none, is Unknown. Offline has no code.
AssistantFailure assistantFailureFromCode(const std::optional<QString>& code);
