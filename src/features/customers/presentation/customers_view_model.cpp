#include "features/customers/presentation/customers_view_model.h"

#include "core/logging/log_categories.h"
#include "features/customers/application/customers_controller.h"
#include "features/customers/presentation/customer_content.h"
#include "l10n/app_localizations.h"

CustomersViewModel::CustomersViewModel(QObject* parent)
    : ViewModel(logLists, parent),
      m_rows(new PagedListModel({"name", "title", "subtitle", "meta", "path", "heroId"}, this))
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
        updateEmpty();
    });
    guarded("Customers not shown", [this] { bindPagedList(*container(), customersControllerProvider, m_rows, customerRow); });
}

void CustomersViewModel::setQuery(const QString& text)
{
    act("Customer search not changed", [text](di::Container& c) {
        c.notifier(customerSearchProvider)->set(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    });
}

void CustomersViewModel::clearFilter()
{
    act("Customer search not cleared", [](di::Container& c) { c.notifier(customerSearchProvider)->set(std::nullopt); });
}

void CustomersViewModel::updateEmpty()
{
    if (!m_l10n)
        return;
    const CustomersEmptyContent empty = CustomersEmptyContent::of(m_search, *m_l10n);
    m_emptyTitle = empty.title;
    m_emptyMessage = empty.message;
    m_canClearFilter = empty.canClearFilter;
    Q_EMIT changed();
}
