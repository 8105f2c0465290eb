/*
 * Turns an operation's status into a catalogue key by a fixed switch and looks that key up in the
 * given language.
 */
#include "features/production/presentation/work_order_operation_status_label.h"

#include "l10n/app_localizations.h"

QString workOrderOperationStatusLabelKey(WorkOrderOperationStatus status)
{
    // The switch has no default, so a compiler that warns about unhandled enumerators can point at
    // a newly added status.
    switch (WorkOrderOperationStatus::Value(status)) {
    case WorkOrderOperationStatus::pending: return QStringLiteral("workOrderOperationStatusPending");
    case WorkOrderOperationStatus::inProgress: return QStringLiteral("workOrderOperationStatusInProgress");
    case WorkOrderOperationStatus::completed: return QStringLiteral("workOrderOperationStatusCompleted");
    case WorkOrderOperationStatus::closed: return QStringLiteral("workOrderOperationStatusClosed");
    case WorkOrderOperationStatus::cancelled: return QStringLiteral("workOrderOperationStatusCancelled");
    }
    // Reached only by a value outside the cases, which then reads as pending.
    return QStringLiteral("workOrderOperationStatusPending");
}

QString workOrderOperationStatusLabel(WorkOrderOperationStatus status, const AppLocalizations& l10n)
{
    return l10n.text(workOrderOperationStatusLabelKey(status));
}
