/*
 * Maps a notification's document type, matched exactly and with case, to the route of that
 * document's screen; the name becomes part of the route, and a type not listed gives none.
 */
#include "features/notifications/application/notification_destination.h"

#include "core/navigation/route_paths.h"

std::optional<QString> notificationDestination(const AppNotification& notification)
{
    if (!notification.documentName || !notification.documentType)
        return std::nullopt;
    const QString& type = *notification.documentType;
    const QString& name = *notification.documentName;
    if (type == QLatin1String("CRM Deal"))
        return Routes::deal(name);
    if (type == QLatin1String("CRM Lead"))
        return Routes::lead(name);
    if (type == QLatin1String("CRM Organization"))
        return Routes::customer(name);
    return std::nullopt;
}
