/*
 * Joins the customers tab to the shared search and the paged list. A typed or cleared query is
 * only written to the search provider; the new value comes back through the subscription in
 * started(), which updates the filter shown and the empty wording. The same path therefore serves
 * a search kept from an earlier visit.
 */
#include "features/customers/presentation/customers_view_model.h"

#include "core/logging/log_categories.h"
#include "features/customers/application/customers_controller.h"
#include "features/customers/presentation/customer_content.h"
#include "l10n/app_localizations.h"

CustomersViewModel::CustomersViewModel(QObject* parent)
    : ListViewModel(logLists, {"name", "title", "subtitle", "meta", "path", "heroId"}, parent)
{
}

void CustomersViewModel::started()
{
    if (!container())
        return;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        updateEmpty();
    });
    follow(customerSearchProvider, [this](const std::optional<QString>& search) {
        m_search = search;
        showFilter(search, QVariant());
        updateEmpty();
    });
    guarded("Customers not shown", [this] { bindPagedList(*container(), customersControllerProvider, rows(), customerRow); });
}

void CustomersViewModel::writeQuery(di::Container& container, std::optional<QString> query)
{
    container.notifier(customerSearchProvider)->set(std::move(query));
}

void CustomersViewModel::writeCleared(di::Container& container)
{
    container.notifier(customerSearchProvider)->set(std::nullopt);
}

void CustomersViewModel::updateEmpty()
{
    // Either callback may run first. Without the language there is no wording yet, and its arrival
    // calls this again with the search stored by then.
    if (!m_l10n)
        return;
    showEmpty(customersEmptyState(m_search, *m_l10n));
}
