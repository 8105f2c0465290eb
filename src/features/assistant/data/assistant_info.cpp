/*
 * Asks the server for its assistant info and turns the answer into an info, none or an error. The
 * time at which a load began lives in a provider of its own, apart from the info's state: the load
 * writes it, and retryFailedAssistantInfo reads it to decide whether a failed load may run again.
 */
#include "features/assistant/data/assistant_info.h"

#include "core/api/api_providers.h"
#include "core/auth/session_controller.h"
#include "core/json/strict_text.h"
#include "core/json/type_failure.h"
#include "core/time/clock.h"

namespace {

const QString infoMethod = QStringLiteral("tavrin_ai.tavrin_ai.chat.info");

QDateTime nowOf(const Clock& clock) { return clock ? clock() : QDateTime::currentDateTime(); }

// When the info's last load began.
struct InfoTries {
    std::optional<QDateTime> lastStart;
};
constinit const di::Provider<std::shared_ptr<InfoTries>> infoTriesProvider(
    u"assistantInfoTriesProvider", [](di::Ref) { return std::make_shared<InfoTries>(); });

}  // namespace

std::optional<AssistantInfo> AssistantInfo::fromAnswer(const Json& answer)
{
    const Json* message = answer.is_object() ? json::member(answer, "message") : nullptr;
    // Tested before the type check, so that null counts as no info instead of a type failure.
    if (!message || message->is_null())
        return std::nullopt;
    if (!message->is_object())
        throw TypeFailure(TypeFailure::wrongType("message", "an object"));
    AssistantInfo info;
    info.site = json::strictText(*message, "site").value_or(QString());
    // Without an event the default name stays: a message with only a site of "a" gives that site
    // and "tavrin_ai_chat".
    if (const auto event = json::strictText(*message, "event"))
        info.event = *event;
    return info;
}

constinit const di::FutureProvider<std::optional<AssistantInfo>> assistantInfoProvider(
    u"assistantInfoProvider",
    [](di::Ref ref) -> QCoro::Task<std::optional<AssistantInfo>> {
        const auto session = ref.watch(sessionProvider).value();
        if (!session || !session->signedIn())
            co_return std::nullopt;
        const auto client = ref.watch(frappeClientProvider);
        // Noted before the request, so a failing call has its start recorded too. Read rather than
        // watched, so that a changed clock doesn't restart the load.
        ref.read(infoTriesProvider)->lastStart = nowOf(ref.read(clockProvider));
        const Json answer = co_await client->callMethod(infoMethod);
        co_return AssistantInfo::fromAnswer(answer);
    },
    di::Lifetime::KeepAlive);

void retryFailedAssistantInfo(di::Container& container)
{
    if (!container.exists(assistantInfoProvider))
        return;  // never read yet: the turn's wait loads it
    const auto info = container.read(assistantInfoProvider);
    if (info.isLoading() || !info.hasError())
        return;
    const auto tries = container.read(infoTriesProvider);
    const QDateTime now = nowOf(container.read(clockProvider));
    // With a start at 0 ms, a call at 29999 ms returns here and one at 30000 ms goes on to the
    // refresh, whose load notes a new start.
    if (tries->lastStart && tries->lastStart->msecsTo(now) < kAssistantInfoRetryMs)
        return;
    container.refresh(assistantInfoProvider);
}
