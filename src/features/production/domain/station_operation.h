#pragma once
// One operation waiting at a workstation, with what the queue shows of its work order. It turns
// into a WorkOrderOperation so that the queue can complete it like the work order's own page does.

#include "core/json/json.h"
#include "features/production/domain/work_order_operation.h"

#include <QString>
#include <optional>

struct StationOperation {
    QString name;       // the operation row; the empty text when missing
    QString workOrder;  // the empty text when missing
    std::optional<QString> operation;
    std::optional<QString> status;  // the server's text
    double completedQty = 0;
    double plannedMinutes = 0;
    std::optional<int> sequence;
    std::optional<QString> item;  // the item code being made
    std::optional<QString> itemName;
    double orderQty = 0;           // what the operation is to produce
    std::optional<QString> dueOn;  // shown as the server wrote it: no date is read from it

    bool operator==(const StationOperation& other) const { return name == other.name; }

    // The same name, operation, status, completed quantity, minutes and sequence; no workstation
    // and no scrap.
    WorkOrderOperation toWorkOrderOperation() const;

    // As WorkOrderOperation reads its members; "name" and "work_order" must be texts or missing
    // (anything else throws TypeFailure).
    static StationOperation fromJson(const Json& row);
};

inline size_t qHash(const StationOperation& operation, size_t seed = 0) { return qHash(operation.name, seed); }
