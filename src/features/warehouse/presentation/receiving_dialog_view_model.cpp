/*
 * Keeps the chosen row of the receiving dialogs, emitting changed only when a different, non-empty
 * name is selected.
 */
#include "features/warehouse/presentation/receiving_dialog_view_model.h"

#include "core/logging/log_categories.h"

ReceivingDialogViewModel::ReceivingDialogViewModel(QObject* parent) : DialogViewModel(logLists, parent) {}

void ReceivingDialogViewModel::select(const QString& name)
{
    if (name.isEmpty() || (m_chosen && *m_chosen == name))
        return;
    m_chosen = name;
    Q_EMIT changed();
}
