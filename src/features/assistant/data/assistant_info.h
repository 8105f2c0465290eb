#pragma once
// What the server says about its assistant: the site that names the realtime channel's namespace and
// the realtime event that carries turn events. No info (or no site) means the local assistant answers.

#include "core/di/container.h"
#include "core/json/json.h"

#include <QString>
#include <optional>

struct AssistantInfo {
    QString site;                                         // "" when the server gives none
    QString event = QStringLiteral("tavrin_ai_chat");
    bool operator==(const AssistantInfo&) const = default;

    // The `message` of chat.info: an object gives an info, null or absent gives none. Anything else,
    // or a "site" or "event" that is not text, throws TypeFailure.
    static std::optional<AssistantInfo> fromAnswer(const Json& answer);
};

// The server's assistant info, or none without a signed-in session or when the server names none.
// Loaded on first use and kept for the run (reloaded when the session changes). A failed load is
// tried again by retryFailedAssistantInfo.
extern const di::FutureProvider<std::optional<AssistantInfo>> assistantInfoProvider;

// The shortest time between two tries of a failed info load.
inline constexpr qint64 kAssistantInfoRetryMs = 30000;

// Starts the info load again when it failed and its last try began at least 30 s ago (by
// clockProvider), so that an assistant that was out of reach at the start is found at a later
// message; nothing otherwise.
void retryFailedAssistantInfo(di::Container& container);
