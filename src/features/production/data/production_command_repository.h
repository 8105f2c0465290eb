#pragma once
// The two production write commands, sent through the mutation outbox so that a command that
// cannot reach the server waits on the device and goes out later with the same idempotency key.
// Outcomes: the answer record (whatever its status); MutationQueued when the server could not be
// reached; any other failure unchanged.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "core/outbox/mutation_outbox.h"
#include "features/production/domain/complete_operation_result.h"
#include "features/production/domain/start_production_result.h"

#include <memory>

class ProductionCommandRepository {
public:
    // Without an outbox the repository keeps its commands in a private in-memory one.
    explicit ProductionCommandRepository(std::shared_ptr<FrappeClient> client,
                                         std::shared_ptr<MutationOutbox> outbox = {});

    QCoro::Task<StartProductionResult> start(QString salesOrder) const;
    QCoro::Task<CompleteOperationResult> completeOperation(QString operation, QString workOrder, double qty,
                                                           double scrapQty) const;

    const std::shared_ptr<MutationOutbox>& outbox() const { return m_outbox; }

    static inline const QString startPath = QStringLiteral("tavrin_manufacturing.api.production.start_production");
    static inline const QString completePath =
        QStringLiteral("tavrin_manufacturing.api.production.complete_operation");

private:
    std::shared_ptr<FrappeClient> m_client;
    std::shared_ptr<MutationOutbox> m_outbox;
};

// Read when the user acts; rebuilt with the client (sign-in, sign-out, another server).
extern const di::Provider<std::shared_ptr<ProductionCommandRepository>> productionCommandRepositoryProvider;
