#pragma once
// A work order as the server lists it, and its status with the server's wording and the tone the
// screens show it in.

#include "core/design/status_colors.h"
#include "core/json/json.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

class WorkOrderStatus {
public:
    // In the order of the status filter.
    enum Value {
        draft,
        submitted,
        notStarted,
        inProcess,
        stockReserved,
        stockPartiallyReserved,
        completed,
        stopped,
        closed,
        cancelled,
    };

    constexpr WorkOrderStatus(Value value = draft) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // The server's text: "Draft", "Not Started", "Stock Partially Reserved", ...
    QString wire() const;
    StatusIntent intent() const;
    // Completed, closed and cancelled work orders are never late.
    bool isFinished() const { return m_value == completed || m_value == closed || m_value == cancelled; }
    // Its operations take reports only while it is on the floor: released (a draft has no job
    // cards yet), not stopped, and not finished.
    bool acceptsCompletions() const
    {
        return m_value == submitted || m_value == notStarted || m_value == inProcess || m_value == stockReserved
               || m_value == stockPartiallyReserved;
    }

    // The status whose wire text equals the text exactly (case and blanks count); draft otherwise.
    static WorkOrderStatus fromWire(const std::optional<QString>& wire);
    static constexpr std::array<Value, 10> all{draft, submitted, notStarted, inProcess, stockReserved,
                                               stockPartiallyReserved, completed, stopped, closed, cancelled};

private:
    Value m_value;
};

struct WorkOrder {
    QString name;  // the identity; the text form of whatever the server sent ("null" when missing)
    WorkOrderStatus status;
    double qty = 0;
    double producedQty = 0;
    std::optional<QString> productionItem;
    std::optional<QString> itemName;
    // Each falls back on the other, so a row that names only one carries it in both.
    std::optional<QString> originatingDeal;
    std::optional<QString> salesOrder;
    std::optional<QDateTime> plannedEndDate;  // a date alone is local midnight at its start
    std::optional<QDateTime> actualEndDate;
    std::optional<QString> wipWarehouse;
    std::optional<QString> fgWarehouse;
    std::optional<QString> bomNo;

    // Two rows are the same work order when their names are.
    bool operator==(const WorkOrder& other) const { return name == other.name; }

    // itemName, else productionItem, else name.
    QString title() const;
    // producedQty / qty clamped to 0..1; 0 for a quantity of 0 or less.
    double progress() const;
    // Late from the first moment after the planned end, unless finished; stopped orders can be late.
    bool isLateAt(const QDateTime& now) const;

    // Lenient for every member but "status", which must be a text or missing: anything else
    // throws TypeFailure.
    static WorkOrder fromJson(const Json& row);
};

inline size_t qHash(const WorkOrder& order, size_t seed = 0) { return qHash(order.name, seed); }
