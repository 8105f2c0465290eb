#pragma once
// The read side of production: pages of work orders, for the production list, the global search
// (5 rows for a query) and an order's own work orders, and the operations of one work order.
//
//   const auto rows = co_await repository->fetchPage(20, search, offset, WorkOrderStatus::inProcess);
//   const auto steps = co_await repository->fetchOperations(rows.first().name);

#include "core/api/frappe_client.h"
#include "features/production/domain/work_order.h"
#include "features/production/domain/work_order_operation.h"

#include <QList>
#include <memory>
#include <optional>

class WorkOrderRepository {
public:
    explicit WorkOrderRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // Sends limit, offset, then status (its wire text, only when given), then search (trimmed, only
    // when not blank). The answer's "message" (else the whole answer) holds "orders"; anything of
    // another shape gives no rows. Throws the FrappeException kinds, and TypeFailure for a status
    // that is not a text.
    QCoro::Task<QList<WorkOrder>> fetchPage(int limit, QString search, int offset = 0,
                                            std::optional<WorkOrderStatus> status = std::nullopt) const;
    // Up to 50 rows found by the order's name; the caller keeps those whose salesOrder matches.
    QCoro::Task<QList<WorkOrder>> fetchForDeal(QString salesOrder) const;

    // The operations of one work order: sends work_order, then limit 50 and offset 0, and reads
    // "operations" as fetchPage reads "orders". Throws the FrappeException kinds, and TypeFailure
    // for an operation whose name is not a text.
    QCoro::Task<QList<WorkOrderOperation>> fetchOperations(QString workOrder) const;

    // The rows of an answer as fetchPage and fetchOperations read them.
    static QList<WorkOrder> ordersOf(const Json& answer);
    static QList<WorkOrderOperation> operationsOf(const Json& answer);
    static WorkOrder fromJson(const Json& row) { return WorkOrder::fromJson(row); }

    static inline const QString listPath = QStringLiteral("tavrin_manufacturing.api.queries.work_orders");
    static inline const QString operationsPath = QStringLiteral("tavrin_manufacturing.api.queries.operations");
    // A work order has a handful of operations; one read of 50 holds them all, so this never pages.
    static constexpr int kOperationsLimit = 50;

private:
    std::shared_ptr<FrappeClient> m_client;
};
