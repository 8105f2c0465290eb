/*
 * Translates between the assistant's JSON and the program's types: incoming event objects become
 * AssistantEvent values, request failures become failure kinds, and chat messages become the
 * history list. The functions hold no state and can be called in any order. A running turn asks
 * turnIdOf whether an event is its own, decodeEvent what to show and isTerminal whether to stop,
 * so the last two must agree on the types that end a turn.
 */
#include "features/assistant/data/assistant_wire.h"

namespace assistant_wire {

namespace {

// A member that is a JSON text, as it stands; anything else (missing, null, another type) is none.
std::optional<QString> stringOf(const Json& object, const char* key)
{
    return json::text(object, key, json::asWritten | json::stringOnly);
}

// A null member counts as absent: with `is` testing for a string, {"id": null} and {} pass, while
// {"id": 7} is reported as wrong.
bool presentAndNot(const Json& object, const char* key, bool (Json::*is)() const noexcept)
{
    auto it = object.find(key);
    return it != object.end() && !it->is_null() && !((*it).*is)();
}

// The proposed calls, or none when the proposal cannot be read whole.
std::optional<QList<PendingToolCall>> callsOf(const Json& event)
{
    QList<PendingToolCall> calls;
    auto it = event.find("calls");
    // An absent list is an empty proposal, not an unreadable one, so the event still decodes as a
    // request for confirmation.
    if (it == event.end() || it->is_null())
        return calls;
    if (!it->is_array())
        return std::nullopt;
    for (const Json& element : *it) {
        if (!element.is_object() || presentAndNot(element, "id", &Json::is_string)
            || presentAndNot(element, "tool", &Json::is_string)
            || presentAndNot(element, "arguments", &Json::is_object))
            return std::nullopt;
        PendingToolCall call;
        call.id = stringOf(element, "id").value_or(QString());
        call.tool = stringOf(element, "tool").value_or(QString());
        // The check above has ruled out other types, so this skips only missing or null arguments,
        // which keep their default.
        if (auto args = element.find("arguments"); args != element.end() && args->is_object())
            call.arguments = *args;
        calls << call;
    }
    return calls;
}

}  // namespace

std::optional<AssistantEvent> decodeEvent(const Json& event)
{
    if (!event.is_object())
        return std::nullopt;
    const std::optional<QString> type = stringOf(event, "type");
    if (!type)
        return std::nullopt;
    if (*type == QLatin1String("delta")) {
        const std::optional<QString> text = stringOf(event, "text");
        if (!text || text->isEmpty())
            return std::nullopt;
        return AssistantDelta{*text};
    }
    if (*type == QLatin1String("tool"))
        return AssistantToolActivity{stringOf(event, "tool").value_or(QString())};
    if (*type == QLatin1String("needs_confirmation")) {
        auto calls = callsOf(event);
        // The event's type still makes isTerminal true, so this failure is the last thing the turn
        // delivers.
        if (!calls)
            return AssistantFailed{AssistantFailure::Unknown};
        return AssistantNeedsConfirmation{stringOf(event, "text"), std::move(*calls),
                                          stringOf(event, "turn_id").value_or(QString())};
    }
    if (*type == QLatin1String("done"))
        return AssistantDone{stringOf(event, "text"), std::nullopt};
    if (*type == QLatin1String("error"))
        return AssistantFailed{assistantFailureFromCode(stringOf(event, "reason"))};
    // The turn still counts an event that decodes to nothing as a sign of life and restarts its
    // silence wait.
    return std::nullopt;
}

bool isTerminal(const Json& event)
{
    if (!event.is_object())
        return false;
    const std::optional<QString> type = stringOf(event, "type");
    return type
           && (*type == QLatin1String("done") || *type == QLatin1String("error")
               || *type == QLatin1String("needs_confirmation"));
}

std::optional<QString> turnIdOf(const Json& event)
{
    return event.is_object() ? stringOf(event, "turn_id") : std::nullopt;
}

AssistantFailure failureOf(const FrappeException& failure)
{
    // The code outranks the kind: a Permission failure that carries a code is mapped from the code
    // and may not come out as Refused.
    if (failure.code())
        return assistantFailureFromCode(failure.code());
    switch (failure.kind()) {
    case FrappeException::Kind::Permission:
    case FrappeException::Kind::Auth:
        return AssistantFailure::Refused;
    case FrappeException::Kind::Network:
        return AssistantFailure::Offline;
    default:
        return AssistantFailure::Unknown;
    }
}

Json history(const QList<ChatMessage>& messages)
{
    Json out = Json::array();
    for (const ChatMessage& m : messages) {
        // Trimming is only for the test: "  " is left out, while " hi " is sent with its spaces.
        if (m.body.trimmed().isEmpty())
            continue;
        Json entry = Json::object();
        entry["role"] = m.role == ChatRole::User ? "user" : "assistant";
        entry["text"] = m.body.toStdString();
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace assistant_wire
