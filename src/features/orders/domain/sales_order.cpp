/*
 * Holds the order records' shared date reader, the status wording in both directions, and the
 * parsing of order rows and pages. A page parses each object in "orders" through
 * SalesOrder::fromJson and then settles its total. The status text is read strictly and can throw,
 * while the other members of a row fall back to defaults. Nothing here catches that, so one row
 * with a status of the wrong type fails the whole page.
 */
#include "features/orders/domain/sales_order.h"

#include "core/json/strict_text.h"

#include <cmath>
#include <limits>

std::optional<QDateTime> salesorder::date(const Json& row, std::string_view key)
{
    const auto text = json::text(row, key, json::stringOnly);
    return text ? json::parseDateTime(*text) : std::nullopt;
}

// These texts serve both ways: fetchPage sends them as the status filter and fromWire compares
// incoming statuses with them, so a changed word affects both.
QString SalesOrderStatus::wire() const
{
    switch (m_value) {
    case draft: return QStringLiteral("Draft");
    case toDeliverAndBill: return QStringLiteral("To Deliver and Bill");
    case toBill: return QStringLiteral("To Bill");
    case toDeliver: return QStringLiteral("To Deliver");
    case completed: return QStringLiteral("Completed");
    case cancelled: return QStringLiteral("Cancelled");
    case closed: return QStringLiteral("Closed");
    case onHold: return QStringLiteral("On Hold");
    }
    return QStringLiteral("Draft");
}

StatusIntent SalesOrderStatus::intent() const
{
    switch (m_value) {
    case toDeliverAndBill:
    case toBill:
    case toDeliver: return StatusIntent::info;
    case completed: return StatusIntent::success;
    case onHold: return StatusIntent::danger;
    case draft:
    case cancelled:
    case closed: return StatusIntent::neutral;
    }
    return StatusIntent::neutral;
}

SalesOrderStatus SalesOrderStatus::fromWire(const std::optional<QString>& wire)
{
    if (wire) {
        // Searches `all` rather than the enum itself, so a new status must be added there as well
        // as in wire(); otherwise its text reads as draft.
        for (Value value : all)
            if (SalesOrderStatus(value).wire() == *wire)
                return value;
    }
    return draft;
}

bool SalesOrder::isLateAt(const QDateTime& now) const
{
    if (!deliveryDate)
        return false;
    // These three end the matter whatever the date; draft, on hold and the "to deliver" or "to
    // bill" states can still be late.
    if (status == SalesOrderStatus::completed || status == SalesOrderStatus::closed
        || status == SalesOrderStatus::cancelled)
        return false;
    // A delivery date without a time is local midnight at its start, so an order due on 5 March is
    // already late at 09:00 that day.
    return now > *deliveryDate;
}

SalesOrder SalesOrder::fromJson(const Json& row)
{
    SalesOrder out;
    out.name = json::text(row, "name", json::stringOnly).value_or(QString());
    out.customer = json::text(row, "customer", json::stringOnly).value_or(QString());
    out.status = SalesOrderStatus::fromWire(json::strictText(row, "status"));
    out.transactionDate = salesorder::date(row, "transaction_date");
    out.deliveryDate = salesorder::date(row, "delivery_date");
    out.grandTotal = json::number(row, "grand_total").value_or(0.0);
    out.perDelivered = json::number(row, "per_delivered").value_or(0.0);
    out.tavrinState = json::text(row, "tavrin_state", json::stringOnly);
    out.advancePaid = json::number(row, "advance_paid").value_or(0.0);
    return out;
}

SalesOrdersPage SalesOrdersPage::fromJson(const Json& payload)
{
    SalesOrdersPage out;
    const Json* orders = json::member(payload, "orders");
    if (orders && orders->is_array()) {
        for (const Json& row : *orders) {
            if (row.is_object())
                out.orders.append(SalesOrder::fromJson(row));
        }
    }
    const Json* total = json::member(payload, "total");
    if (total && total->is_number()) {
        // Truncated toward zero; a count beyond an int is no count this client can show.
        const double value = std::trunc(total->get<double>());
        constexpr double limit = std::numeric_limits<int>::max();
        // The range is checked before the cast, since converting a larger double to int is
        // undefined. A total of 12.7 gives 12; 3000000000 is over the limit, so the number of
        // parsed rows is used instead.
        out.total = std::isfinite(value) && std::abs(value) <= limit ? int(value) : int(out.orders.size());
    } else {
        // Counts the rows kept, not those sent: three elements of which one is not an object give
        // 2.
        out.total = int(out.orders.size());
    }
    return out;
}
