/*
 * Both repository methods return the task of one shared helper, which sends the token to the
 * server method each of them names.
 */
#include "core/push/push_repository.h"

#include "core/api/api_providers.h"

namespace {
// Everything is taken by value because the coroutine can outlive the call that starts it: its own
// reference keeps the client alive even if the repository is replaced meanwhile.
QCoro::Task<void> post(std::shared_ptr<FrappeClient> client, QString method, QString token)
{
    Json params = Json::object();
    params["token"] = token.toStdString();
    co_await client->callMethod(std::move(method), std::move(params), true);
}
}  // namespace

QCoro::Task<void> PushRepository::registerToken(QString token) const
{
    return post(m_client, QStringLiteral("tavrin_ai.tavrin_ai.push_api.register"), std::move(token));
}

QCoro::Task<void> PushRepository::forget(QString token) const
{
    return post(m_client, QStringLiteral("tavrin_ai.tavrin_ai.push_api.forget"), std::move(token));
}

constinit const di::Provider<std::shared_ptr<PushRepository>> pushRepositoryProvider(
    u"pushRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<PushRepository>(ref.watch(frappeClientProvider)); });
