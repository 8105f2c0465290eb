/*
 * Feeds the leads tab with card rows: bindRows ties the paged list to leadCardRow, using the
 * catalogue and texts of that moment.
 */
#include "features/leads/presentation/leads_view_model.h"

#include "core/logging/log_categories.h"
#include "features/leads/application/leads_controller.h"
#include "features/leads/presentation/lead_content.h"

// The role names are the keys that leadCardRow writes; renaming one means changing both places.
LeadsViewModel::LeadsViewModel(QObject* parent)
    : StageListViewModel(logSales, leadFilterProvider, leadStatusCatalogProvider,
                       {"name", "title", "subtitle", "statusLabel", "statusIntent", "meta"}, parent)
{
}

void LeadsViewModel::bindRows()
{
    // The card's "Converted" follows the language: rows are made again when it changes.
    const StatusCatalog catalog = this->catalog();
    const std::shared_ptr<const AppLocalizations> l10n = this->l10n();
    if (!l10n)
        return;
    // The lambda owns its catalogue and a share of the texts, so neither can vanish while rows are
    // still being made.
    bindPagedList(*container(), leadsControllerProvider, rows(),
                  [catalog, l10n](const Lead& lead) { return leadCardRow(lead, catalog, *l10n); });
}

ListEmptyState LeadsViewModel::emptyStateFor(const CrmFilter& filter, const AppLocalizations& l10n) const
{
    return leadsEmptyState(filter, l10n);
}
