#pragma once
// What the order page's warranty section shows for an order's warranty, in the active language, and
// the texts and entries of the claim dialog, so that a test reaches every rule without QML.
//
//   const OrderWarrantyContent content = OrderWarrantyContent::of(warranty, l10n);
//   if (!content.shipped) ... "Warranty will start after shipment." alone ...

#include "features/orders/domain/order_warranty.h"

#include <QList>
#include <QString>

class AppLocalizations;

// One shipped item.
struct OrderWarrantyTile {
    // The item's name, else its code.
    QString title;
    // "No warranty" without an end date; else "<days> days (until <date>)", whatever the days: an
    // item of 0 days with an end date reads "0 days (until …)" beside the chip "No warranty".
    QString line;
    QString statusLabel;
    QString statusIntent;

    bool operator==(const OrderWarrantyTile&) const = default;
};

struct OrderWarrantyContent {
    // Without a shipment date the section shows only the not-started note: no rows, no button.
    bool shipped = false;
    // The header's "Active" chip: shipped, and some item still under warranty.
    bool activeChip = false;
    // "Shipped on: <date>"; "" when not shipped.
    QString shippedOn;
    // One per item, in the answer's order; none when not shipped.
    QList<OrderWarrantyTile> tiles;

    bool operator==(const OrderWarrantyContent&) const = default;

    static OrderWarrantyContent of(const OrderWarranty& warranty, const AppLocalizations& l10n);
};

// One entry of the claim dialog's item list: what is sent and what is shown.
struct OrderWarrantyClaimEntry {
    QString code;
    // "<name> (<code>)", or the code alone when the item has no name.
    QString label;

    bool operator==(const OrderWarrantyClaimEntry&) const = default;
};

// One entry per item, in the answer's order; the first is chosen when the dialog opens.
QList<OrderWarrantyClaimEntry> orderWarrantyClaimEntries(const OrderWarranty& warranty);

// "Claim <claim> registered successfully" in the language given.
QString orderWarrantySuccessText(const QString& claim, const AppLocalizations& l10n);
