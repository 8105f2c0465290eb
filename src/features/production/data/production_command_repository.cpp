/*
 * Packs the arguments of each production command into a JSON object and passes it to
 * executeCommand with the outbox, the client and that command's path; the template argument names
 * the record the answer becomes. Both commands share the client and outbox fixed at construction,
 * and the provider at the end supplies the two.
 */
#include "features/production/data/production_command_repository.h"

#include "core/api/api_providers.h"
#include "core/outbox/outbox_providers.h"
#include "core/json/json.h"

// The null test runs before the move in the chosen branch, so a given outbox is tested while still
// intact.
ProductionCommandRepository::ProductionCommandRepository(std::shared_ptr<FrappeClient> client,
                                                         std::shared_ptr<MutationOutbox> outbox)
    : m_client(std::move(client)), m_outbox(outbox ? std::move(outbox) : MutationOutbox::create())
{
}

QCoro::Task<StartProductionResult> ProductionCommandRepository::start(QString salesOrder) const
{
    Json params = Json::object();
    params["sales_order"] = salesOrder.toStdString();
    // No coroutine of its own: params is complete before executeCommand is called, and its task
    // goes straight to the caller.
    return executeCommand<StartProductionResult>(m_outbox, m_client, startPath, std::move(params));
}

QCoro::Task<CompleteOperationResult> ProductionCommandRepository::completeOperation(QString operation,
                                                                                    QString workOrder, double qty,
                                                                                    double scrapQty) const
{
    Json params = Json::object();
    params["operation"] = operation.toStdString();
    params["work_order"] = workOrder.toStdString();
    // Stored as doubles, so they travel (and are stored) as 5.0, never as 5.
    params["qty"] = qty;
    params["scrap_qty"] = scrapQty;
    return executeCommand<CompleteOperationResult>(m_outbox, m_client, completePath, std::move(params));
}

constinit const di::Provider<std::shared_ptr<ProductionCommandRepository>> productionCommandRepositoryProvider(
    u"productionCommandRepositoryProvider", [](di::Ref ref) {
        // Watching both ties this repository to them: a new client or a new outbox leads to a new
        // repository.
        return std::make_shared<ProductionCommandRepository>(ref.watch(frappeClientProvider),
                                                             ref.watch(mutationOutboxProvider));
    });
