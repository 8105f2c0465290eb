/*
 * Translates operation statuses between the server's words and the enumeration, decides whether an
 * operation can still be completed, and reads an operation from its row. Reading a status is
 * looser than writing one: recognise accepts several spellings, while wire gives a single one per
 * status, and recognise takes each of those back. The row keeps the status as text, so fromJson
 * does not fail on an unknown word.
 */
#include "features/production/domain/work_order_operation.h"

#include "core/json/strict_text.h"
#include "features/production/domain/whole_number.h"

QString WorkOrderOperationStatus::wire() const
{
    switch (m_value) {
    case pending: return QStringLiteral("Pending");
    case inProgress: return QStringLiteral("Work in Progress");
    case completed: return QStringLiteral("Completed");
    case closed: return QStringLiteral("Closed");
    case cancelled: return QStringLiteral("Cancelled");
    }
    return QStringLiteral("Pending");
}

StatusIntent WorkOrderOperationStatus::intent() const
{
    switch (m_value) {
    case inProgress: return StatusIntent::info;
    case completed: return StatusIntent::success;
    case pending:
    case closed:
    case cancelled: return StatusIntent::neutral;
    }
    return StatusIntent::neutral;
}

// An absent or unknown text becomes pending here; a caller that must tell these from a real
// "Pending" has to use recognise.
WorkOrderOperationStatus WorkOrderOperationStatus::fromWire(const std::optional<QString>& text)
{
    return recognise(text).value_or(pending);
}

std::optional<WorkOrderOperationStatus> WorkOrderOperationStatus::recognise(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // Trimmed and lowered once, so the words compared below must be in lower case. " In Process "
    // becomes "in process" and gives inProgress, whose wire text is "Work in Progress".
    const QString word = text->trimmed().toLower();
    if (word == QLatin1String("pending"))
        return pending;
    if (word == QLatin1String("work in progress") || word == QLatin1String("in progress")
        || word == QLatin1String("in process"))
        return inProgress;
    if (word == QLatin1String("completed"))
        return completed;
    if (word == QLatin1String("closed"))
        return closed;
    if (word == QLatin1String("cancelled") || word == QLatin1String("canceled"))
        return cancelled;
    return std::nullopt;
}

bool WorkOrderOperation::canComplete() const
{
    // Excludes the three end states rather than listing the open ones, so a status added to the
    // enumeration would be completable until it is named here.
    const WorkOrderOperationStatus s = statusEnum();
    return s != WorkOrderOperationStatus::completed && s != WorkOrderOperationStatus::closed
           && s != WorkOrderOperationStatus::cancelled;
}

WorkOrderOperation WorkOrderOperation::fromJson(const Json& row)
{
    WorkOrderOperation out;
    // A missing name becomes the empty text, but a name of another type throws, so a wrong
    // identity is not silently blanked.
    out.name = json::strictText(row, "name").value_or(QString());
    out.operation = json::text(row, "operation", json::stringOnly);
    out.workstation = json::text(row, "workstation", json::stringOnly);
    out.status = json::text(row, "status", json::stringOnly);
    out.completedQty = json::number(row, "completed_qty").value_or(0.0);
    out.scrapQty = json::number(row, "scrap_qty").value_or(0.0);
    out.plannedMinutes = json::number(row, "planned_minutes").value_or(0.0);
    // Goes through wholeNumber because the sequence may arrive as 3, 3.0 or "3"; all three give 3,
    // and an unreadable one stays absent.
    out.sequence = production::wholeNumber(row, "sequence");
    return out;
}
