#include "features/assistant/data/assistant_info.h"

#include "core/api/api_providers.h"
#include "core/auth/session_controller.h"
#include "core/json/strict_text.h"
#include "core/json/type_failure.h"

namespace {

const QString infoMethod = QStringLiteral("tavrin_ai.tavrin_ai.chat.info");

}  // namespace

std::optional<AssistantInfo> AssistantInfo::fromAnswer(const Json& answer)
{
    const Json* message = answer.is_object() ? json::member(answer, "message") : nullptr;
    if (!message || message->is_null())
        return std::nullopt;
    if (!message->is_object())
        throw TypeFailure(TypeFailure::wrongType("message", "an object"));
    AssistantInfo info;
    info.site = json::strictText(*message, "site").value_or(QString());
    if (const auto event = json::strictText(*message, "event"))
        info.event = *event;
    return info;
}

const di::FutureProvider<std::optional<AssistantInfo>> assistantInfoProvider(
    QStringLiteral("assistantInfoProvider"),
    [](di::Ref ref) -> QCoro::Task<std::optional<AssistantInfo>> {
        const auto session = ref.watch(sessionProvider).value();
        if (!session || !session->signedIn())
            co_return std::nullopt;
        const auto client = ref.watch(frappeClientProvider);
        const Json answer = co_await client->callMethod(infoMethod);
        co_return AssistantInfo::fromAnswer(answer);
    },
    di::Lifetime::KeepAlive);
