#include "features/orders/domain/order_installation.h"

#include "features/orders/domain/sales_order.h"

#include <QRegularExpression>

OrderInstallationStatus OrderInstallationStatus::fromTaskStatus(const std::optional<QString>& status)
{
    if (!status || status->isEmpty())
        return notScheduled;
    const QString word = status->trimmed().toLower();
    if (word == QLatin1String("done") || word == QLatin1String("completed") || word == QLatin1String("delivered"))
        return completed;
    return scheduled;
}

StatusIntent OrderInstallationStatus::intent() const
{
    switch (m_value) {
    case notScheduled:
        return StatusIntent::info;
    case scheduled:
        return StatusIntent::warning;
    case completed:
        return StatusIntent::success;
    }
    return StatusIntent::info;
}

QString OrderInstallationStatus::labelKey() const
{
    switch (m_value) {
    case notScheduled:
        return QStringLiteral("orderInstallationStatusNotScheduled");
    case scheduled:
        return QStringLiteral("orderInstallationStatusScheduled");
    case completed:
        return QStringLiteral("orderInstallationStatusCompleted");
    }
    return QStringLiteral("orderInstallationStatusNotScheduled");
}

bool OrderInstallation::isLateAt(const QDateTime& now) const
{
    return dueDate && status != OrderInstallationStatus::completed && *dueDate < now;
}

std::optional<QString> OrderInstallation::notesOf(const QString& content)
{
    // Blanks as Unicode knows them, as the server's own pattern reads them. The prefix alone, with
    // nothing after it, is the server's mark of an installation done without notes: it must not
    // show as the crew's words.
    static const QRegularExpression prefix(QStringLiteral("^TAVRIN:\\s*монтаж\\s*(?:[—–-]\\s*|$)"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    QString notes = content;
    const QRegularExpressionMatch match = prefix.match(notes);
    if (match.hasMatch())
        notes.remove(0, match.capturedLength());
    notes = notes.trimmed();
    return notes.isEmpty() ? std::nullopt : std::optional<QString>(notes);
}

OrderInstallation OrderInstallation::fromRows(const std::optional<Json>& task, const std::optional<Json>& comment)
{
    OrderInstallation installation;
    if (task) {
        // Only a text counts, untrimmed, so that blanks alone still mean a scheduled installation.
        const Json* status = json::present(*task, "status");
        installation.status = OrderInstallationStatus::fromTaskStatus(
            status && status->is_string() ? std::optional<QString>(QString::fromStdString(status->get<std::string>()))
                                          : std::nullopt);
        installation.dueDate = salesorder::date(*task, "due_date");
        // As the server stores it; a blank one names nobody.
        installation.assignedTo = json::text(*task, "assigned_to", json::asWritten);
        if (installation.assignedTo && installation.assignedTo->trimmed().isEmpty())
            installation.assignedTo.reset();
    }
    if (comment)
        installation.notes = notesOf(json::text(*comment, "content", json::asWritten).value_or(QString()));
    return installation;
}
