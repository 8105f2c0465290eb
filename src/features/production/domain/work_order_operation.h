#pragma once
// One operation (one routing step: cutting, edge banding, ...) of a work order, and its status.
// The status is kept as the server's text and mapped when asked, so a wording this client does not
// know still shows the server's own word wherever a screen shows the text.

#include "core/design/status_colors.h"
#include "core/json/json.h"

#include <QString>
#include <array>
#include <optional>

class WorkOrderOperationStatus {
public:
    enum Value {
        pending,
        inProgress,
        completed,
        closed,
        cancelled,
    };

    constexpr WorkOrderOperationStatus(Value value = pending) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // The server's usual wording ("Work in Progress", ...). fromWire does not use it: servers write
    // these statuses in more than one way.
    QString wire() const;
    StatusIntent intent() const;

    // Trimmed and compared without regard to case: "work in progress", "in progress" and "in
    // process" are in progress, "completed", "closed", "cancelled" and "canceled" are what they say;
    // anything else, and no text, is pending.
    static WorkOrderOperationStatus fromWire(const std::optional<QString>& text);
    // The status a text names by those words; none for any other text (and for no text).
    static std::optional<WorkOrderOperationStatus> recognise(const std::optional<QString>& text);
    static constexpr std::array<Value, 5> all{pending, inProgress, completed, closed, cancelled};

private:
    Value m_value;
};

struct WorkOrderOperation {
    QString name;  // the server's operation row; the empty text when missing
    std::optional<QString> operation;
    std::optional<QString> workstation;
    std::optional<QString> status;  // the server's text
    double completedQty = 0;
    double scrapQty = 0;
    double plannedMinutes = 0;
    std::optional<int> sequence;

    // Two rows are the same operation when their names are.
    bool operator==(const WorkOrderOperation& other) const { return name == other.name; }

    WorkOrderOperationStatus statusEnum() const { return WorkOrderOperationStatus::fromWire(status); }
    // Completed, closed and cancelled operations take no more quantities.
    bool canComplete() const;
    // operation, else name.
    QString title() const { return operation.value_or(name); }

    // Texts trimmed (blank or not a JSON string: none), numbers from numbers or numeric texts (else
    // 0), the sequence a whole number. "name" must be a text or missing: anything else throws
    // TypeFailure.
    static WorkOrderOperation fromJson(const Json& row);
};

inline size_t qHash(const WorkOrderOperation& operation, size_t seed = 0) { return qHash(operation.name, seed); }
