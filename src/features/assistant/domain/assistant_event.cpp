/*
 * Finds the failure kind for a server's error code by searching a fixed table in which several
 * codes may share a kind.
 */
#include "features/assistant/domain/assistant_event.h"

#include <array>
#include <utility>

AssistantFailure assistantFailureFromCode(const std::optional<QString>& code)
{
    // The size is written by hand and must match the rows: a spare row would have a null text,
    // which an empty code would match.
    static constexpr std::array<std::pair<const char*, AssistantFailure>, 10> codes{{
        {"AI_NOT_CONFIGURED", AssistantFailure::NotConfigured},
        {"PROVIDER_UNAVAILABLE", AssistantFailure::ProviderUnavailable},
        {"AUTH_ERROR", AssistantFailure::Refused},
        {"RATE_LIMITED", AssistantFailure::RateLimited},
        {"TOOL_ERROR", AssistantFailure::ToolError},
        {"AI_TIMEOUT", AssistantFailure::TimedOut},
        {"AI_MODEL_NOT_FOUND", AssistantFailure::ModelNotFound},
        {"AI_CONTEXT_TOO_LARGE", AssistantFailure::ContextTooLarge},
        // A model that cannot call tools is, to the user, a model that cannot serve the assistant.
        {"AI_TOOL_NOT_SUPPORTED", AssistantFailure::ModelNotFound},
        {"AI_INVALID_TOOL_ARGUMENTS", AssistantFailure::ToolError},
    }};
    if (code) {
        for (const auto& [text, kind] : codes) {
            if (*code == QLatin1String(text))
                return kind;
        }
    }
    // Reached without a code and when no row matches, so "ai_timeout" in lower case ends here too.
    return AssistantFailure::Unknown;
}
