#pragma once
// The read side of sales orders: pages of orders (the orders list, an order looked up by its name,
// the global search's five rows) and the delivery notes of one order. Nothing here writes.
//
//   const SalesOrdersPage page = co_await repository->fetchPage(5, query);

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/orders/domain/delivery_note.h"
#include "features/orders/domain/sales_order.h"

#include <QList>
#include <memory>
#include <optional>

class SalesOrderRepository {
public:
    explicit SalesOrderRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // A GET that sends limit, offset, then status (its wire text, only when given), then search
    // (trimmed, only when not blank). The answer's "message" (else the whole answer) holds
    // "orders" and "total"; anything of another shape gives an empty page. Throws the
    // FrappeException kinds, and TypeFailure for a status that is not a text.
    QCoro::Task<SalesOrdersPage> fetchPage(int limit, std::optional<QString> search, int offset = 0,
                                           std::optional<SalesOrderStatus> status = std::nullopt) const;
    // Up to 50 delivery notes of the order (there is no paging beyond them).
    QCoro::Task<QList<SalesOrderDelivery>> fetchDeliveries(QString salesOrder) const;

    static inline const QString listPath = QStringLiteral("tavrin_manufacturing.api.queries.sales_orders");
    static inline const QString deliveriesPath = QStringLiteral("tavrin_manufacturing.api.queries.deliveries");

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a sign-in, a sign-out or another server makes a new one and
// everything that reads orders through it reads again.
extern const di::Provider<std::shared_ptr<SalesOrderRepository>> salesOrderRepositoryProvider;
