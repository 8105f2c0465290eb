/*
 * Maps work-order statuses to and from the server's words, gives each a display tone, and reads a
 * work order from its JSON row. fromJson feeds the status text to fromWire, which searches the
 * table in wire, so a word is defined in one place for both directions. Title, progress and
 * lateness are worked out from the stored members on each call.
 */
#include "features/production/domain/work_order.h"

#include "core/json/strict_text.h"

#include <algorithm>

namespace {

// Text only from a JSON string (trimmed, empty as absent), as every work-order reader takes it.
std::optional<QString> text(const Json& row, std::string_view key) { return json::text(row, key, json::stringOnly); }

// An absent or blank text gives no date and never reaches the parser.
std::optional<QDateTime> date(const Json& row, std::string_view key)
{
    const auto t = text(row, key);
    return t ? json::parseDateTime(*t) : std::nullopt;
}

}  // namespace

QString WorkOrderStatus::wire() const
{
    switch (m_value) {
    case draft: return QStringLiteral("Draft");
    case submitted: return QStringLiteral("Submitted");
    case notStarted: return QStringLiteral("Not Started");
    case inProcess: return QStringLiteral("In Process");
    case stockReserved: return QStringLiteral("Stock Reserved");
    case stockPartiallyReserved: return QStringLiteral("Stock Partially Reserved");
    case completed: return QStringLiteral("Completed");
    case stopped: return QStringLiteral("Stopped");
    case closed: return QStringLiteral("Closed");
    case cancelled: return QStringLiteral("Cancelled");
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return QStringLiteral("Draft");
}

StatusIntent WorkOrderStatus::intent() const
{
    switch (m_value) {
    case submitted:
    case inProcess:
    case stockReserved: return StatusIntent::info;
    case stockPartiallyReserved: return StatusIntent::warning;
    case completed: return StatusIntent::success;
    case stopped: return StatusIntent::danger;
    case draft:
    case notStarted:
    case closed:
    case cancelled: return StatusIntent::neutral;
    }
    return StatusIntent::neutral;
}

// Compares the text with wire() of each status in turn. "In Process" gives inProcess, but "in
// process" matches nothing and reads as draft, for which acceptsCompletions is false.
WorkOrderStatus WorkOrderStatus::fromWire(const std::optional<QString>& wire)
{
    if (wire) {
        for (Value value : all)
            if (WorkOrderStatus(value).wire() == *wire)
                return value;
    }
    return draft;
}

QString WorkOrder::title() const
{
    if (itemName)
        return *itemName;
    if (productionItem)
        return *productionItem;
    return name;
}

double WorkOrder::progress() const
{
    // Returns before the division, so a zero quantity never divides. Beyond it, 3 of 10 gives 0.3,
    // and an overproduced 12 of 10 is held at 1.
    if (qty <= 0)
        return 0;
    return std::clamp(producedQty / qty, 0.0, 1.0);
}

bool WorkOrder::isLateAt(const QDateTime& now) const
{
    // The end date is tested first because it is dereferenced last; at exactly the planned end the
    // order is not yet late.
    return plannedEndDate && !status.isFinished() && now > *plannedEndDate;
}

WorkOrder WorkOrder::fromJson(const Json& row)
{
    WorkOrder out;
    const Json* name = json::member(row, "name");
    // Rows without a name all become "null", and since equality and hashing use the name alone,
    // they count as the same work order.
    out.name = name ? json::textForm(*name) : QStringLiteral("null");
    out.status = WorkOrderStatus::fromWire(json::strictText(row, "status"));
    out.qty = json::number(row, "qty").value_or(0.0);
    out.producedQty = json::number(row, "produced_qty").value_or(0.0);
    out.productionItem = text(row, "production_item");
    out.itemName = text(row, "item_name");
    const auto deal = text(row, "originating_deal");
    const auto order = text(row, "sales_order");
    // Both texts are read before either member is set, so each fallback sees the row's own value:
    // with only sales_order "SO-1", both members become "SO-1".
    out.originatingDeal = deal ? deal : order;
    out.salesOrder = order ? order : deal;
    out.plannedEndDate = date(row, "planned_end_date");
    out.actualEndDate = date(row, "actual_end_date");
    out.wipWarehouse = text(row, "wip_warehouse");
    out.fgWarehouse = text(row, "fg_warehouse");
    out.bomNo = text(row, "bom_no");
    return out;
}
