#pragma once
// The invoice of a sales order: found through the order's invoice lines, then the newest of their
// invoices that is not cancelled; and the server's draft of a new one.
//
//   const OrderInvoice invoice = co_await repository->fetchInvoice(QStringLiteral("SO-2026-00022"));
//   const Json answer = co_await repository->draftInvoice(QStringLiteral("SO-2026-00022"));

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/orders/domain/order_invoice.h"

#include <memory>

class OrderInvoiceRepository {
public:
    explicit OrderInvoiceRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // Reads the first ten "Sales Invoice Item" rows of the order, as the server lists them (no
    // sort of our own), and takes their parents once each, in the order first seen; then the newest
    // by creation of those "Sales Invoice" documents whose docstatus is below 2 (not cancelled).
    // No lines, no parents or no live invoice: the empty invoice, after one request or two. Throws
    // the FrappeException kinds, and TypeFailure for an invoice whose name, status or total has
    // another type.
    QCoro::Task<OrderInvoice> fetchInvoice(QString salesOrder) const;
    // POSTs the draft method with {"sales_order": order}. The answer is the body's "message" (the
    // whole body without one), or an empty map when that is no map.
    QCoro::Task<Json> draftInvoice(QString salesOrder) const;

    static inline const QString draftPath = QStringLiteral("tavrin_manufacturing.api.invoicing.draft");
    static inline const QString lineDoctype = QStringLiteral("Sales Invoice Item");
    static inline const QString invoiceDoctype = QStringLiteral("Sales Invoice");
    static constexpr int kLinesRead = 10;

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a sign-in, a sign-out or another server makes a new one.
extern const di::Provider<std::shared_ptr<OrderInvoiceRepository>> orderInvoiceRepositoryProvider;
