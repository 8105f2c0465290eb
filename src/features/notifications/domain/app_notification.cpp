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
    for (Value value : all) {
        if (NotificationType(value).wire() == *wire)
            return value;
    }
    return alert;
}

bool AppNotification::readFlag(const Json* value)
{
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number_integer())
        return value->get<qint64>() != 0;
    if (value->is_number_unsigned())
        return value->get<quint64>() != 0;
    if (value->is_string())
        return value->get<std::string>() == "1";
    return false;
}

AppNotification AppNotification::fromJson(const Json& row)
{
    AppNotification out;
    const Json* name = json::member(row, "name");
    out.name = name ? json::textForm(*name) : QStringLiteral("null");
    const Json* type = json::member(row, "type");
    out.type = NotificationType::fromWire(type && type->is_string() ? std::optional(json::textForm(*type))
                                                                    : std::nullopt);
    const Json* subject = json::member(row, "subject");
    out.subject = subject && subject->is_string() ? stripHtml(json::textForm(*subject)) : QString();
    out.read = readFlag(json::member(row, "read"));
    out.documentType = json::stringText(row, "document_type");
    out.documentName = json::stringText(row, "document_name");
    out.fromUser = json::stringText(row, "from_user");
    out.creation = json::dateTime(row, "creation");
    return out;
}
