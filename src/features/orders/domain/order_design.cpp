/*
 * Works out how far an order's design has come from the server's task row and file rows.
 * OrderDesign::fromRows drives it: the task's status text becomes one of three states, which in
 * turn chooses the chip's tone, its label key and whether a due date can be late. Without a task
 * the design stays not assigned, but its files are still listed.
 */
#include "features/orders/domain/order_design.h"

#include "features/orders/domain/sales_order.h"

OrderDesignStatus OrderDesignStatus::fromTaskStatus(const std::optional<QString>& status)
{
    // Tested before trimming on purpose: "" is not assigned, whereas "  " passes here, trims to a
    // word that matches nothing and ends as assigned.
    if (!status || status->isEmpty())
        return notAssigned;
    const QString word = status->trimmed().toLower();
    if (word == QLatin1String("done") || word == QLatin1String("completed") || word == QLatin1String("delivered"))
        return delivered;
    return assigned;
}

StatusIntent OrderDesignStatus::intent() const
{
    switch (m_value) {
    case notAssigned:
        return StatusIntent::info;
    case assigned:
        return StatusIntent::warning;
    case delivered:
        return StatusIntent::success;
    }
    return StatusIntent::info;
}

QString OrderDesignStatus::labelKey() const
{
    switch (m_value) {
    case notAssigned:
        return QStringLiteral("orderDesignStatusNotAssigned");
    case assigned:
        return QStringLiteral("orderDesignStatusAssigned");
    case delivered:
        return QStringLiteral("orderDesignStatusDelivered");
    }
    return QStringLiteral("orderDesignStatusNotAssigned");
}

OrderDesignAttachment OrderDesignAttachment::fromJson(const Json& row)
{
    OrderDesignAttachment attachment;
    attachment.name = json::text(row, "name", json::asWritten).value_or(QString());
    attachment.fileName = json::firstText(row, {"file_name", "name"}, json::asWritten).value_or(QString());
    return attachment;
}

bool OrderDesign::isLateAt(const QDateTime& now) const
{
    // The comparison is strict: a design due on 5 March at 00:00 is not late at exactly that
    // moment, but is one millisecond later.
    return dueDate && status != OrderDesignStatus::delivered && *dueDate < now;
}

OrderDesign OrderDesign::fromRows(const std::optional<Json>& task, const QList<Json>& files)
{
    OrderDesign design;
    if (task) {
        // The status as the server wrote it: only a text counts, untrimmed, so that blanks alone
        // still mean a task in progress.
        const Json* status = json::present(*task, "status");
        // A status of another type, such as the number 1, is passed on as none, so the design
        // reads as not assigned even though a task row exists.
        design.status = OrderDesignStatus::fromTaskStatus(
            status && status->is_string() ? std::optional<QString>(QString::fromStdString(status->get<std::string>()))
                                          : std::nullopt);
        design.dueDate = salesorder::date(*task, "due_date");
        // As the server stores it; a blank one names nobody.
        design.assignedTo = json::text(*task, "assigned_to", json::asWritten);
        // Only a wholly blank name is dropped; any other keeps its surrounding blanks.
        if (design.assignedTo && design.assignedTo->trimmed().isEmpty())
            design.assignedTo.reset();
    }
    // The rows' order is kept as given, so "newest first" holds only if the caller passes them
    // that way.
    for (const Json& file : files)
        design.attachments.append(OrderDesignAttachment::fromJson(file));
    return design;
}
