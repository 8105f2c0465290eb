#pragma once
// An order's design as the server keeps it: the design task among the order's CRM Tasks and the
// File documents attached to the order; and the design methods that change it.
//
//   const OrderDesign design = co_await repository->fetchDesign(QStringLiteral("SO-2026-00031"));
//   co_await repository->assignDesign(QStringLiteral("olga.d@tavrin.kz"), QStringLiteral("2026-03-05"), order);

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/orders/domain/order_design.h"

#include <memory>

class OrderDesignRepository {
public:
    explicit OrderDesignRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // The newest design task of the order, then its 20 newest files; either read failing fails the
    // whole. Throws the FrappeException kinds.
    QCoro::Task<OrderDesign> fetchDesign(QString orderName) const;
    // POSTs "sales_order", "designer", "due_on" (yyyy-MM-dd) in this order, the designer as given.
    // The answer's "message" (else the whole answer) when it is an object, else an empty object.
    QCoro::Task<Json> assignDesign(QString designer, QString dueDate, QString orderName) const;

    // The order's CRM Tasks but its installation task, which refers to the same order and, being
    // made later, would otherwise stand as the newest.
    static FrappeQuery designTaskQuery(const QString& orderName);
    static FrappeQuery filesQuery(const QString& orderName);

    static inline const QString taskDoctype = QStringLiteral("CRM Task");
    static inline const QString fileDoctype = QStringLiteral("File");
    static inline const QString assignPath = QStringLiteral("tavrin_manufacturing.api.design.assign");
    // The title the server gives an order's installation task.
    static inline const QString installationTitlePrefix = QStringLiteral("Монтаж по заказу");

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a change of session makes a new one.
extern const di::Provider<std::shared_ptr<OrderDesignRepository>> orderDesignRepositoryProvider;
