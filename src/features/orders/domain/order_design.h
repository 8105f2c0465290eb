#pragma once
// Where an order's design stands: the design task the server keeps for the order (who draws, by
// when, whether it is finished) and the drawing files recorded against the order.
//
//   const OrderDesign design = OrderDesign::fromRows(taskRow, fileRows);
//   if (design.isLateAt(clock())) ...

#include "core/design/status_colors.h"
#include "core/json/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class OrderDesignStatus {
public:
    enum Value { notAssigned, assigned, delivered };

    constexpr OrderDesignStatus(Value value = notAssigned) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // No task status (or an empty one) is no design yet; "done", "completed" or "delivered", in any
    // letter case and with blanks around, is accepted; anything else, blanks only among it, is in
    // progress.
    static OrderDesignStatus fromTaskStatus(const std::optional<QString>& status);
    // The chip's tone when the design is not late: info, warning, success.
    StatusIntent intent() const;
    // The catalogue key of the label ("orderDesignStatusNotAssigned", ...).
    QString labelKey() const;

private:
    Value m_value;
};

struct OrderDesignAttachment {
    QString name;      // the File document's "name" in its text form; "" when absent
    QString fileName;  // "file_name", else "name"; "" when both are absent

    bool operator==(const OrderDesignAttachment&) const = default;

    static OrderDesignAttachment fromJson(const Json& row);
};

struct OrderDesign {
    std::optional<QString> assignedTo;  // the task's "assigned_to" as the server stores it
    std::optional<QDateTime> dueDate;   // a date alone is local midnight at its start
    OrderDesignStatus status;
    QList<OrderDesignAttachment> attachments;  // newest first

    bool operator==(const OrderDesign& other) const
    {
        return assignedTo == other.assignedTo && dueDate == other.dueDate
               && OrderDesignStatus::Value(status) == OrderDesignStatus::Value(other.status)
               && attachments == other.attachments;
    }

    // Late from the first moment after the due day's midnight, so already during the due day;
    // an accepted design never is.
    bool isLateAt(const QDateTime& now) const;

    // The design of the newest design task (none: not assigned) and the order's file rows.
    static OrderDesign fromRows(const std::optional<Json>& task, const QList<Json>& files);
};
