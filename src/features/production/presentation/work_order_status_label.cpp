/*
 * Turns a work order's status into a catalogue key by a fixed switch and looks that key up in the
 * given language.
 */
#include "features/production/presentation/work_order_status_label.h"

#include "l10n/app_localizations.h"

QString workOrderStatusLabelKey(WorkOrderStatus status)
{
    // Without a default, a compiler that warns about unhandled enumerators can point at a newly
    // added status; its key has to be added here.
    switch (WorkOrderStatus::Value(status)) {
    case WorkOrderStatus::draft: return QStringLiteral("workOrderStatusDraft");
    case WorkOrderStatus::submitted: return QStringLiteral("workOrderStatusSubmitted");
    case WorkOrderStatus::notStarted: return QStringLiteral("workOrderStatusNotStarted");
    case WorkOrderStatus::inProcess: return QStringLiteral("workOrderStatusInProcess");
    case WorkOrderStatus::stockReserved: return QStringLiteral("workOrderStatusStockReserved");
    case WorkOrderStatus::stockPartiallyReserved: return QStringLiteral("workOrderStatusStockPartiallyReserved");
    case WorkOrderStatus::completed: return QStringLiteral("workOrderStatusCompleted");
    case WorkOrderStatus::stopped: return QStringLiteral("workOrderStatusStopped");
    case WorkOrderStatus::closed: return QStringLiteral("workOrderStatusClosed");
    case WorkOrderStatus::cancelled: return QStringLiteral("workOrderStatusCancelled");
    }
    // A value outside the cases falls through to the draft key, so the caller gets a usable key
    // and not an empty one.
    return QStringLiteral("workOrderStatusDraft");
}

QString workOrderStatusLabel(WorkOrderStatus status, const AppLocalizations& l10n)
{
    return l10n.text(workOrderStatusLabelKey(status));
}
