#pragma once
// What the order page's invoice section shows for an order and its invoice, in the active language,
// and the texts of issuing one, so that a test reaches every rule without QML.
//
//   const OrderInvoicingContent content = OrderInvoicingContent::of(order, invoice, l10n);
//   if (content.body == OrderInvoicingContent::issueBody) ... show "Issue invoice" ...

#include "features/orders/domain/order_invoice.h"
#include "features/orders/domain/sales_order.h"

#include <QString>
#include <exception>

class AppLocalizations;

struct OrderInvoicingContent {
    // The body, chosen in this order: the invoice's box when there is an invoice, the draft-order
    // note for a draft order, the issue button once something has shipped, else the
    // nothing-shipped note.
    static inline const QString invoiceBody = QStringLiteral("invoice");
    static inline const QString draftOrderBody = QStringLiteral("draftOrder");
    static inline const QString issueBody = QStringLiteral("issue");
    static inline const QString nothingShippedBody = QStringLiteral("nothingShipped");

    QString statusLabel;
    QString statusIntent;
    QString body;
    // The invoice's rows ("" without an invoice): "<label>: <name>", "<label>: <total in whole
    // tenge>", and the posting date alone ("" without one).
    QString number;
    QString total;
    QString date;
    // The draft-order or nothing-shipped note; "" for the other bodies.
    QString note;

    bool operator==(const OrderInvoicingContent&) const = default;

    static OrderInvoicingContent of(const SalesOrder& order, const OrderInvoice& invoice, const AppLocalizations& l10n);
};

// The success notice for the invoice a draft answer named; "" when it named none.
QString orderInvoicingSuccessText(const QString& invoice, const AppLocalizations& l10n);
// A failed draft's notice: the server's message, or the failure's own text; never empty.
QString orderInvoicingFailureText(const std::exception_ptr& failure, const AppLocalizations& l10n);
