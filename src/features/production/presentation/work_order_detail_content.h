#pragma once
// What the page of one work order shows, decided here so that a test reaches it without QML: the
// header card, one card per operation, and the link to the sales order. Lines whose value is not
// set are left out.

#include "features/production/domain/work_order.h"
#include "features/production/domain/work_order_operation.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <optional>

class AppLocalizations;

// One line of a card: an icon (an `Icon` glyph), its text, and whether it shows in the danger
// colour.
struct WorkOrderLine {
    int icon = 0;
    QString text;
    bool danger = false;

    bool operator==(const WorkOrderLine&) const = default;
    QVariantMap toMap() const;
};

struct WorkOrderHeaderContent {
    QString title;  // itemName, else productionItem, else name
    QString statusLabel;
    QString statusIntent;
    double progress = 0;
    QString quantityText;  // "<produced> / <qty>"
    bool late = false;  // the bar and the planned finish in the danger colour, and "Overdue"
    QList<WorkOrderLine> lines;

    bool operator==(const WorkOrderHeaderContent&) const = default;
    QVariantMap toMap() const;

    static WorkOrderHeaderContent of(const WorkOrder& order, const QDateTime& now, const AppLocalizations& l10n);
};

struct OperationCardContent {
    QString name;
    QString title;  // operation, else name
    QString sequenceTag;  // "Op #3" ("№ 3"); empty without a sequence
    QString statusLabel;
    QString statusIntent;
    QList<WorkOrderLine> lines;
    bool canComplete = false;  // the step is open and its work order on the floor
    double completedQty = 0;

    bool operator==(const OperationCardContent&) const = default;
    QVariantMap toMap() const;

    static OperationCardContent of(const WorkOrderOperation& operation, WorkOrderStatus orderStatus,
                                   const AppLocalizations& l10n);
};

// The screen's subtitle: itemName, else productionItem; empty when neither is set.
QString workOrderSubtitle(const WorkOrder& order);
// The sales order the page links to (the originating deal when the server names only that).
std::optional<QString> linkedSalesOrder(const WorkOrder& order);
// Minutes rounded to the nearest whole number, halves away from zero (12.5 -> 13, -0.5 -> -1).
qint64 roundedMinutes(double minutes);
