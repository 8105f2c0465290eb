#include "app/composition.h"

#include "core/api/api_providers.h"
#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"
#include "core/logging/start_detached.h"
#include "core/outbox/command_words.h"
#include "core/outbox/outbox_providers.h"
#include "core/outbox/pending_mutation.h"
#include "features/approvals/application/approvals_controller.h"
#include "features/assistant/presentation/message_views.h"
#include "features/customers/application/customer_detail.h"
#include "features/dashboard/application/dashboard_controller.h"
#include "features/dashboard/data/dashboard_repository.h"
#include "features/deals/application/deals_controller.h"
#include "features/deliveries/application/deliveries_providers.h"
#include "features/enquiry_zuri/application/enquiry_zuri_actions_controller.h"
#include "features/events/application/event_actions.h"
#include "features/events/application/events_controller.h"
#include "features/notifications/application/notifications_controller.h"
#include "features/orders/application/order_commands.h"
#include "features/orders/application/order_detail_controller.h"
#include "features/orders/application/order_design_controller.h"
#include "features/orders/data/sales_order_repository.h"
#include "features/production/application/production_controller.h"
#include "features/production/application/production_providers.h"
#include "features/production/data/production_command_repository.h"
#include "features/production/presentation/production_command_words.h"
#include "features/search/application/global_search.h"
#include "features/team/application/team_providers.h"
#include "features/today/application/today_events.h"
#include "features/warehouse/application/warehouse_controller.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "features/warehouse/data/receiving_repository.h"
#include "features/warehouse/presentation/receiving_command_words.h"

#include <QPointer>

constinit const di::Provider<std::shared_ptr<HttpClient>> httpClientProvider(
    u"httpClientProvider", [](di::Ref ref) {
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

// Each coroutine below holds its repository for the whole read: a session change may replace the
// provider's copy meanwhile.

QCoro::Task<QList<WorkOrder>> findWorkOrders(std::shared_ptr<WorkOrderRepository> repository, QString salesOrder)
{
    co_return co_await repository->fetchForDeal(std::move(salesOrder));
}

QCoro::Task<QList<Deal>> findCustomerDeals(std::shared_ptr<DealRepository> repository, QString organization)
{
    co_return co_await repository->fetchForOrganization(std::move(organization));
}

QCoro::Task<void> refreshProductionList(QPointer<di::Container> container)
{
    if (!container)
        co_return;
    auto controller = container->notifier(productionControllerProvider);  // held until the page is in
    QCoro::Task<void> read = controller->refresh();
    co_await std::move(read);
}

// A start, from an order's card or page or from an event of the today view, reads again what it
// changed: the order's reads, and the production list, kept for the run, which now lists the new
// work order. A waiting start has changed nothing yet.
QCoro::Task<StartProductionResult> startProduction(std::shared_ptr<ProductionCommandRepository> repository,
                                                   QPointer<di::Container> container, QString salesOrder)
{
    QCoro::Task<StartProductionResult> sent = repository->start(salesOrder);
    const StartProductionResult result = co_await std::move(sent);
    if (container && startChangedOrder(result)) {
        readAgainAfterStart(*container, salesOrder);
        if (container->exists(productionControllerProvider))
            startDetached(logProduction, "Production list not read again after a start",
                          [container] { return refreshProductionList(container); });
    }
    co_return result;
}

// A delivery reads again what it changed, the stock it took among it; one left waiting in the outbox reads the order's notes
// again too, which show nothing sent yet.
QCoro::Task<DeliveryResult> createDelivery(std::shared_ptr<ReceivingRepository> repository,
                                           QPointer<di::Container> container, QString salesOrder)
{
    std::optional<DeliveryResult> result;
    try {
        QCoro::Task<DeliveryResult> sent = repository->ship(salesOrder);
        result = co_await std::move(sent);
    } catch (const MutationQueued&) {
        if (container)
            readAgainAfterDelivery(*container, salesOrder);
        throw;
    }
    if (container && deliveryChangedOrder(*result)) {
        readAgainAfterDelivery(*container, salesOrder);
        readStockAgain(*container);
    }
    co_return *result;
}

QCoro::Task<SearchPage<SalesOrder>> searchSalesOrders(std::shared_ptr<SalesOrderRepository> repository, QString query)
{
    const SalesOrdersPage page = co_await repository->fetchPage(kSearchSectionSize, std::move(query));
    co_return SearchPage<SalesOrder>{page.orders, page.total};
}

QCoro::Task<SearchPage<WorkOrder>> searchWorkOrders(std::shared_ptr<WorkOrderRepository> repository, QString query)
{
    const QList<WorkOrder> rows = co_await repository->fetchPage(kSearchSectionSize, std::move(query));
    // The work-order query's own count is not used: the section counts what came back.
    co_return SearchPage<WorkOrder>{rows, int(rows.size())};
}

QCoro::Task<SearchPage<StockPosition>> searchStock(std::shared_ptr<StockRepository> repository, QString query)
{
    const StockPage page = co_await repository->fetchStock(std::move(query), kSearchSectionSize);
    co_return SearchPage<StockPosition>{page.items, page.total};
}

}  // namespace

constinit const di::Provider<WorkOrdersFinder> orderWorkOrdersFinderProvider(
    u"orderWorkOrdersFinderProvider", [](di::Ref ref) -> WorkOrdersFinder {
        auto repository = ref.watch(workOrderRepositoryProvider);
        return [repository](QString salesOrder) { return findWorkOrders(repository, std::move(salesOrder)); };
    });

constinit const di::Provider<OrderProductionStarter> orderProductionStarterProvider(
    u"orderProductionStarterProvider", [](di::Ref ref) -> OrderProductionStarter {
        auto repository = ref.watch(productionCommandRepositoryProvider);
        QPointer<di::Container> container(&ref.container());
        return [repository, container](QString salesOrder) {
            return startProduction(repository, container, std::move(salesOrder));
        };
    });

constinit const di::Provider<AcceptedOrderReads> acceptedOrderReadsProvider(
    u"acceptedOrderReadsProvider", [](di::Ref) -> AcceptedOrderReads { return readOrdersListAgain; });

constinit const di::Provider<OrderDeliveryCreator> orderDeliveryCreatorProvider(
    u"orderDeliveryCreatorProvider", [](di::Ref ref) -> OrderDeliveryCreator {
        auto repository = ref.watch(receivingRepositoryProvider);
        QPointer<di::Container> container(&ref.container());
        return [repository, container](QString salesOrder) {
            return createDelivery(repository, container, std::move(salesOrder));
        };
    });

const OutboxCommandDescribers& outboxCommandDescribers()
{
    static const OutboxCommandDescribers all = productionCommandDescribers() + receivingCommandDescribers();
    return all;
}
// A decision changes the count of pending actions that the dashboard's figures hold.
constinit const di::ProviderBase& approvalOutdatesProvider = dashboardControllerProvider;

constinit const di::FutureProvider<int>& dashboardUnreadNotificationsProvider = unreadNotificationsProvider;

constinit const di::Provider<di::AsyncValue<DashboardSummary>> contextCardSummaryProvider(
    u"contextCardSummaryProvider",
    [](di::Ref ref) { return ref.watch(dashboardControllerProvider); }, di::Lifetime::AutoDispose);

DashboardSummary contextCardSummaryOf(const Json& preview)
{
    return DashboardRepository::parse(preview);
}

constinit const di::Family<di::FutureProvider<QList<Deal>>, QString> customerDealsProvider(
    u"customerDealsProvider",
    [](di::Ref ref, const QString& name) { return findCustomerDeals(ref.watch(dealRepositoryProvider), name); },
    di::Lifetime::KeepAlive);

constinit const di::Provider<di::AsyncValue<StatusCatalog>>& customerDealStatusCatalogProvider =
    dealStatusCatalogProvider;

constinit const di::FutureProvider<QList<TeamMember>>& enquiryMeasurersProvider = teamMembersProvider;

constinit const di::FutureProvider<QList<TeamMember>>& orderStaffProvider = teamMembersProvider;

constinit const di::FutureProvider<QList<TeamMember>>& deliveryStaffProvider = teamMembersProvider;

constinit const di::Provider<ProductionStarter> eventProductionStarterProvider(
    u"eventProductionStarterProvider", [](di::Ref ref) -> ProductionStarter {
        auto repository = ref.watch(productionCommandRepositoryProvider);
        QPointer<di::Container> container(&ref.container());
        return [repository, container](QString salesOrder) {
            return startProduction(repository, container, std::move(salesOrder));
        };
    });

constinit const di::Provider<di::AsyncValue<QList<ProactiveEvent>>> todayEventsProvider(
    u"todayEventsProvider", [](di::Ref ref) { return ref.watch(eventsControllerProvider); },
    di::Lifetime::AutoDispose);

QCoro::Task<void> refreshTodayEvents(di::Container& container)
{
    return container.notifier(eventsControllerProvider)->refresh();
}

constinit const di::Provider<SectionSearch<SalesOrder>> salesOrderSearchProvider(
    u"salesOrderSearchProvider", [](di::Ref ref) -> SectionSearch<SalesOrder> {
        auto repository = ref.watch(salesOrderRepositoryProvider);
        return [repository](QString query) { return searchSalesOrders(repository, std::move(query)); };
    });

constinit const di::Provider<SectionSearch<WorkOrder>> workOrderSearchProvider(
    u"workOrderSearchProvider", [](di::Ref ref) -> SectionSearch<WorkOrder> {
        auto repository = ref.watch(workOrderRepositoryProvider);
        return [repository](QString query) { return searchWorkOrders(repository, std::move(query)); };
    });

constinit const di::Provider<SectionSearch<StockPosition>> stockSearchProvider(
    u"stockSearchProvider", [](di::Ref ref) -> SectionSearch<StockPosition> {
        auto repository = ref.watch(stockRepositoryProvider);
        return [repository](QString query) { return searchStock(repository, std::move(query)); };
    });
