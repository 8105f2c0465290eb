#pragma once
// The warranty of a shipped order as the server works it out: when the order first shipped, and for
// each shipped item its length in days, its end date and whether it still runs.
//
//   const OrderWarranty warranty = OrderWarranty::fromJson(answer);   // throws TypeFailure for a wrong type
//   if (warranty.shippedOn && warranty.hasActiveWarranty()) ... the "Active" chip ...

#include "core/design/status_colors.h"
#include "core/json/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct OrderWarrantyItem {
    // Trimmed; "" when absent.
    QString itemCode;
    // Trimmed; none when absent or blank.
    std::optional<QString> itemName;
    // Cut towards zero: 365.9 is 365.
    int days = 0;
    // A date alone is local midnight at its start.
    std::optional<QDateTime> until;
    bool active = false;

    bool operator==(const OrderWarrantyItem&) const = default;

    // Days below 1 or no end date is no warranty, whatever `active` says.
    bool hasWarranty() const { return days >= 1 && until.has_value(); }
    // The catalogue key of the item's status word: no warranty, active or expired.
    QString statusKey() const;
    StatusIntent statusIntent() const;
    // The name when there is one, else the code.
    QString title() const { return itemName.value_or(itemCode); }

    // `item_code` and `item_name` must be texts, `days` a number and `active` a boolean when present:
    // anything else throws TypeFailure. An `until` that is not an ISO date text gives no date.
    static OrderWarrantyItem fromJson(const Json& row);
};

struct OrderWarranty {
    // None until the order has shipped.
    std::optional<QDateTime> shippedOn;
    // In the answer's order.
    QList<OrderWarrantyItem> items;

    bool operator==(const OrderWarranty&) const = default;

    bool hasActiveWarranty() const;

    // An answer that is not a map is the empty warranty (not shipped, no items). `items` must be a
    // list (entries that are not maps are skipped), `sales_order` and `customer` texts: anything
    // else throws TypeFailure, as the items' own members do. A `shipped_on` that is not an ISO date
    // text gives no date.
    static OrderWarranty fromJson(const Json& answer);
};

// The claim a claim answer names, as text, or `itemCode` when it names none: the notice then says
// which item was claimed.
QString registeredClaimName(const Json& answer, const QString& itemCode);
