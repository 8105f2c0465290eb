/*
 * Turns one raw log row into an AppNotification without ever failing, and maps the notification
 * kind between the server's text and the list's icon. fromJson fills the fields member by member
 * and hands the type text to fromWire, which finds the kind by comparing it with what wire() gives
 * for each value.
 */
#include "features/notifications/domain/app_notification.h"

#include "core/api/strip_html.h"
#include "core/design/icons.h"

QString NotificationType::wire() const
{
    switch (m_value) {
    case assignment: return QStringLiteral("Assignment");
    case mention: return QStringLiteral("Mention");
    case share: return QStringLiteral("Share");
    case alert: return QStringLiteral("Alert");
    case energyPoint: return QStringLiteral("Energy Point");
    }
    // Reached only when m_value holds none of the five enumerators, since each case returns.
    return QStringLiteral("Alert");
}

int NotificationType::icon() const
{
    switch (m_value) {
    case assignment: return Icons::Checklist;
    case mention: return Icons::Forum;
    case share: return Icons::Share;
    case alert: return Icons::Schedule;
    case energyPoint: return Icons::CheckCircle;
    }
    return Icons::Schedule;
}

NotificationType NotificationType::fromWire(const std::optional<QString>& wire)
{
    if (!wire)
        return alert;
    // wire() is the one table of texts, so a new kind needs its entry in `all` as well as its
    // cases in wire() and icon(); left out of `all`, it would arrive here as an alert.
    for (Value value : all) {
        if (NotificationType(value).wire() == *wire)
            return value;
    }
    return alert;
}

AppNotification AppNotification::fromJson(const Json& row)
{
    AppNotification out;
    const Json* name = json::member(row, "name");
    // Rows without a name all get the text "null", and because sameAs and qHash go by the name
    // they count as one notification.
    out.name = name ? json::textForm(*name) : QStringLiteral("null");
    const Json* type = json::member(row, "type");
    out.type = NotificationType::fromWire(type && type->is_string() ? std::optional(json::textForm(*type))
                                                                    : std::nullopt);
    const Json* subject = json::member(row, "subject");
    out.subject = subject && subject->is_string() ? stripHtml(json::textForm(*subject)) : QString();
    out.read = json::isChecked(row, "read");
    out.documentType = json::text(row, "document_type", json::stringOnly);
    out.documentName = json::text(row, "document_name", json::stringOnly);
    out.fromUser = json::text(row, "from_user", json::stringOnly);
    out.creation = json::dateTime(row, "creation");
    return out;
}
