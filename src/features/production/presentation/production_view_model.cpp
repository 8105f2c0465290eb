/*
 * Connects the production filter, the language and the paged work orders to the list. started
 * follows the filter and the localizations, keeps the latest of each and calls update; a new
 * language also binds the rows again. The write methods go the other way: they change only the
 * filter in the container, and the screen follows through the provider.
 */
#include "features/production/presentation/production_view_model.h"

#include "core/logging/log_categories.h"
#include "core/time/clock.h"
#include "features/production/presentation/production_list_content.h"
#include "l10n/app_localizations.h"

#include <QPointer>

// These role names must match the keys that workOrderCardRow fills.
ProductionViewModel::ProductionViewModel(QObject* parent)
    : ListViewModel(logProduction,
                       {"name", "title", "statusLabel", "statusIntent", "progress", "quantities", "late", "plannedEnd",
                        "deal", "path"},
                       parent)
{
}

void ProductionViewModel::started()
{
    if (!container())
        return;
    // The filter may come before the language: it is kept in m_filter, and update uses it once
    // m_l10n is set.
    follow(productionFilterProvider, [this](const ProductionFilter& filter) {
        m_filter = filter;
        showFilter(filter.search, filter.status ? QVariant(int(WorkOrderStatus::Value(*filter.status))) : QVariant());
        update();
    });
    // A new language makes the rows again, with their texts and late marks of this moment.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        update();
        bindRows();
    });
}

void ProductionViewModel::bindRows()
{
    // The row maker captures this copy, so rows made later still have valid localizations after
    // m_l10n is replaced.
    const std::shared_ptr<const AppLocalizations> l10n = m_l10n;
    QPointer<di::Container> container(this->container());
    if (!l10n || !container)
        return;
    guarded("Work orders not shown", [&] {
        bindPagedList(*container, productionControllerProvider, rows(), [container, l10n](const WorkOrder& order) {
            // Read for each row, so a row loaded later is judged by its own moment; the system
            // clock serves when the container is gone.
            const QDateTime now = container ? container->read(clockProvider)() : QDateTime::currentDateTime();
            return workOrderCardRow(order, now, *l10n);
        });
    });
}

void ProductionViewModel::writeQuery(di::Container& container, std::optional<QString> query)
{
    container.notifier(productionFilterProvider)->setSearch(std::move(query));
}

void ProductionViewModel::writeStatus(di::Container& container, const std::optional<QVariant>& status)
{
    std::optional<WorkOrderStatus> next;
    // No value clears the status filter. A value that is no number, or an index such as -1 or the
    // size of the list, leaves the filter as it was.
    if (status) {
        bool ok = false;
        const int index = status->toInt(&ok);
        if (!ok || index < 0 || index >= int(WorkOrderStatus::all.size()))
            return;
        next = WorkOrderStatus::all[size_t(index)];
    }
    container.notifier(productionFilterProvider)->setStatus(next);
}

void ProductionViewModel::writeCleared(di::Container& container)
{
    container.notifier(productionFilterProvider)->clear();
}

// Runs on a change of either input, because the empty wording depends on both the filter and the
// language.
void ProductionViewModel::update()
{
    if (!m_l10n)
        return;
    showStatusOptions(productionStatusOptions(*m_l10n));
    showEmpty(productionEmptyState(m_filter, *m_l10n));
}
