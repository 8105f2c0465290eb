#pragma once
// The read side of production: pages of work orders, for the production list, the global search
// (5 rows for a query) and an order's own work orders.
//
//   const auto rows = co_await repository->fetchPage(20, search, offset, WorkOrderStatus::inProcess);

#include "core/api/frappe_client.h"
#include "features/production/domain/work_order.h"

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

    // The rows of an answer as fetchPage reads them.
    static QList<WorkOrder> ordersOf(const Json& answer);
    static WorkOrder fromJson(const Json& row) { return WorkOrder::fromJson(row); }

    static inline const QString listPath = QStringLiteral("tavrin_manufacturing.api.queries.work_orders");

private:
    std::shared_ptr<FrappeClient> m_client;
};
