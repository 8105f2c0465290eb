#pragma once
// The label of a work-order status in the active language, as the production list, the global
// search and the order screen show it.

#include "features/production/domain/work_order.h"

class AppLocalizations;

QString workOrderStatusLabel(WorkOrderStatus status, const AppLocalizations& l10n);
// The catalogue key of a status's label ("workOrderStatusInProcess", ...), for QML that looks it up.
QString workOrderStatusLabelKey(WorkOrderStatus status);
