#pragma once
// The warranty of a sales order as the server works it out, and warranty claims on its items.
//
//   const OrderWarranty warranty = co_await repository->fetchWarranty(QStringLiteral("SO-2026-00022"));
//   const Json answer = co_await repository->claimWarranty(order, QStringLiteral("DESK-OFFICE"), complaint);

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/orders/domain/order_warranty.h"

#include <memory>

class OrderWarrantyRepository {
public:
    explicit OrderWarrantyRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // GETs the status method with {"sales_order": order}. The answer is the body's "message" (the
    // whole body without one); a map is read by OrderWarranty::fromJson, anything else is the empty
    // warranty. Throws the FrappeException kinds, and TypeFailure for a member of another type.
    QCoro::Task<OrderWarranty> fetchWarranty(QString salesOrder) const;
    // POSTs the claim method with {"sales_order", "item_code", "complaint"}, in that order and as
    // given. The answer is taken as above, or an empty map when that is no map; its "claim" names
    // the registered claim.
    QCoro::Task<Json> claimWarranty(QString salesOrder, QString itemCode, QString complaint) const;

    static inline const QString statusPath = QStringLiteral("tavrin_manufacturing.api.warranty.status");
    static inline const QString claimPath = QStringLiteral("tavrin_manufacturing.api.warranty.claim");

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a sign-in, a sign-out or another server makes a new one.
extern const di::Provider<std::shared_ptr<OrderWarrantyRepository>> orderWarrantyRepositoryProvider;
