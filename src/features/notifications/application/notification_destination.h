#pragma once
// Where opening a notification leads: the detail screen of the CRM document it is about, when the
// client has one for that kind of document.
//
//   if (const auto path = notificationDestination(n)) router->push(*path);

#include "features/notifications/domain/app_notification.h"

#include <QString>
#include <optional>

// A deal, a lead or an organisation (the customer detail) with a document name; nothing for any
// other document type (a sales order, a task) or without a name.
std::optional<QString> notificationDestination(const AppNotification& notification);
