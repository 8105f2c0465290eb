#include "app/composition.h"

#include "core/api/api_providers.h"
#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"
#include "core/logging/start_detached.h"
#include "core/outbox/command_words.h"
#include "core/outbox/outbox_providers.h"
#include "features/orders/application/order_detail_controller.h"
#include "features/production/application/production_providers.h"
#include "features/production/presentation/production_command_words.h"
#include "features/warehouse/presentation/receiving_command_words.h"

#include <QPointer>

const di::Provider<std::shared_ptr<HttpClient>> httpClientProvider(
    QStringLiteral("httpClientProvider"), [](di::Ref ref) {
        // Rebuilt on every change of the session: a sign-in, sign-out or another server gives a new
        // client; requests under way finish on the client that started them.
        const auto state = ref.watch(sessionProvider);
        const std::optional<Session> session = state.value();
        HttpClientOptions options;
        options.baseUrl = session ? session->serverUrl : ref.watch(appConfigProvider).baseUrl;
        const bool signedIn = session && session->signedIn();
        if (signedIn) {
            const auto [name, value] = session->credentials->header();
            options.headers.append({name, value});
        }
        auto client = HttpClient::create(std::move(options), session ? std::any(*session) : std::any());
        QPointer<di::Container> container(&ref.container());
        // The client remembers the session it was built for: a refusal signs out only when that
        // session had credentials and is still the current one (a late answer on a previous user's
        // client must not sign out whoever signed in since).
        client->addErrorHandler([container, signedIn, session](const TransportError& error) {
            if (!signedIn || !credentialsRefused(error) || !container)
                return;
            if (container->read(sessionProvider).value() != session)
                return;
            startDetached(logAuth, "Sign-out after a refusal failed",
                          [container]() -> QCoro::Task<void> {
                              const auto session = container->notifier(sessionProvider);
                              co_await session->signOut(SignOutReason::CredentialsRefused);
                          });
        });
        // Waiting commands go out after any successful answer, but only with the client of the
        // outbox's current owner: a late answer on a previous session's client must not send the
        // next owner's queue with the old credentials.
        // The same user signing in again is a new session too: the old client's credentials may be
        // gone, and their refusal would sign the new session out.
        const std::optional<MutationOutboxScope> scope = outboxScopeFor(session);
        std::weak_ptr<HttpClient> weak = client;
        client->addResponseHandler([container, session, scope, weak](const HttpResponse&) {
            auto http = weak.lock();
            if (!container || !http || !scope)
                return;
            if (container->read(sessionProvider).value() != session)
                return;
            auto outbox = container->read(mutationOutboxProvider);
            if (!outbox || outbox->snapshot().pendingCount() == 0 || outbox->scope() != scope)
                return;
            startOutboxFlush(outbox, std::make_shared<FrappeClient>(http));
        });
        // The signed-in owner's stored queue is restored as soon as there is a client to send it.
        if (signedIn)
            ref.read(mutationOutboxProvider);
        return client;
    });

namespace {

// Holds the repository for the whole read: a session change may replace it meanwhile.
QCoro::Task<QList<WorkOrder>> findWorkOrders(std::shared_ptr<WorkOrderRepository> repository, QString salesOrder)
{
    co_return co_await repository->fetchForDeal(std::move(salesOrder));
}

}  // namespace

const di::Provider<WorkOrdersFinder> orderWorkOrdersFinderProvider(
    QStringLiteral("orderWorkOrdersFinderProvider"), [](di::Ref ref) -> WorkOrdersFinder {
        auto repository = ref.watch(workOrderRepositoryProvider);
        return [repository](QString salesOrder) { return findWorkOrders(repository, std::move(salesOrder)); };
    });

const OutboxCommandDescribers& outboxCommandDescribers()
{
    static const OutboxCommandDescribers all = productionCommandDescribers() + receivingCommandDescribers();
    return all;
}
