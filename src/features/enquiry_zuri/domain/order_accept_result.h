#pragma once
// The sales order made from an accepted quotation.

#include "core/json/json.h"

#include <QString>
#include <optional>

struct OrderAcceptResult {
    QString salesOrder;
    QString quotation;
    QString status = QStringLiteral("accepted");
    std::optional<double> total;
    QString deliverOn;          // the delivery date as the server writes it
    bool operator==(const OrderAcceptResult&) const = default;

    // The accept answer (its `message` object when there is one). A `total` given as a numeric
    // text is read as that number.
    static OrderAcceptResult fromAnswer(const Json& body);
    // A sales order item row of the quotation; the total comes from the quotation row.
    static OrderAcceptResult fromOrderItemRow(const Json& itemRow, const Json& quotationRow, const QString& quotation);
};
