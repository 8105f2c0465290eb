#pragma once
// The label of a work-order operation's status in the active language, as the work order's page,
// the completion dialog and the workstation queues show it.

#include "features/production/domain/work_order_operation.h"

class AppLocalizations;

QString workOrderOperationStatusLabel(WorkOrderOperationStatus status, const AppLocalizations& l10n);
// The catalogue key of a status's label ("workOrderOperationStatusInProgress", ...), for QML that
// looks it up.
QString workOrderOperationStatusLabelKey(WorkOrderOperationStatus status);
