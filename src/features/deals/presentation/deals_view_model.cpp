/*
 * Feeds the deals tab by handing the shared stage list its filter and status catalog providers,
 * its row roles and a function that turns each Deal into a card row.
 */
#include "features/deals/presentation/deals_view_model.h"

#include "core/logging/log_categories.h"
#include "features/deals/application/deals_controller.h"
#include "features/deals/presentation/deal_content.h"

DealsViewModel::DealsViewModel(QObject* parent)
    : StageListViewModel(logSales, dealFilterProvider, dealStatusCatalogProvider,
                       {"name", "title", "subtitle", "statusLabel", "statusIntent", "meta"}, parent)
{
}

void DealsViewModel::bindRows()
{
    // The row function captures its own copy of the catalog, so it does not depend on this local
    // after bindRows returns.
    const StatusCatalog catalog = this->catalog();
    bindPagedList(*container(), dealsControllerProvider, rows(),
                  [catalog](const Deal& deal) { return dealCardRow(deal, catalog); });
}

ListEmptyState DealsViewModel::emptyStateFor(const CrmFilter& filter, const AppLocalizations& l10n) const
{
    return dealsEmptyState(filter, l10n);
}
