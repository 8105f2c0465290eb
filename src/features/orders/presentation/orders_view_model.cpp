/*
 * Connects the orders filter, the language and the paged orders to the list screen. Changes made
 * on the screen go through the `write...` methods into the filter's notifier in the container; the
 * subscription in `started` brings the filter back and refreshes what is shown. `m_filter` and
 * `m_l10n` hold the latest of each, and `update` needs both, whichever changed.
 */
#include "features/orders/presentation/orders_view_model.h"

#include "core/logging/log_categories.h"
#include "core/time/clock.h"
#include "features/orders/presentation/orders_list_content.h"
#include "l10n/app_localizations.h"

#include <QPointer>

OrdersViewModel::OrdersViewModel(QObject* parent)
    : ListViewModel(logSales,
                       {"name", "title", "subtitle", "statusLabel", "statusIntent", "total", "delivered",
                        "deliveredInFull", "transactionDate", "deliveryDate", "deliveryLate", "path"},
                       parent)
{
}

void OrdersViewModel::started()
{
    if (!container())
        return;
    follow(ordersFilterProvider, [this](const OrdersFilter& filter) {
        m_filter = filter;
        // The status goes out as its number, and an invalid QVariant stands for no status, so that
        // status 0 is not taken for "none".
        showFilter(filter.search, filter.status ? QVariant(int(SalesOrderStatus::Value(*filter.status))) : QVariant());
        update();
    });
    // A new language makes the rows again, with their texts and late marks of this moment.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        update();
        bindRows();
    });
}

void OrdersViewModel::bindRows()
{
    // The row maker below outlives this call, so it holds its own share of the texts and a
    // QPointer that turns null when the container is destroyed; then the system time stands in for
    // the clock.
    const std::shared_ptr<const AppLocalizations> l10n = m_l10n;
    QPointer<di::Container> container(this->container());
    if (!l10n || !container)
        return;
    guarded("Orders not shown", [&] {
        bindPagedList(*container, ordersControllerProvider, rows(), [container, l10n](const SalesOrder& order) {
            // Read for each row as it is made, so rows of a later page are judged by their own
            // moment.
            const QDateTime now = container ? container->read(clockProvider)() : QDateTime::currentDateTime();
            return salesOrderCardRow(order, now, *l10n);
        });
    });
}

void OrdersViewModel::writeQuery(di::Container& container, std::optional<QString> query)
{
    container.notifier(ordersFilterProvider)->setSearch(std::move(query));
}

void OrdersViewModel::writeStatus(di::Container& container, const std::optional<QVariant>& status)
{
    // Stays empty when no status is given, which takes the status filter off.
    std::optional<SalesOrderStatus> next;
    if (status) {
        bool ok = false;
        const int index = status->toInt(&ok);
        // A value that is no number or lies outside the list leaves the filter as it was; with
        // eight statuses 0 to 7 pass and 8 is refused.
        if (!ok || index < 0 || index >= int(SalesOrderStatus::all.size()))
            return;
        next = SalesOrderStatus::all[size_t(index)];
    }
    container.notifier(ordersFilterProvider)->setStatus(next);
}

void OrdersViewModel::writeCleared(di::Container& container)
{
    container.notifier(ordersFilterProvider)->clear();
}

void OrdersViewModel::update()
{
    // A filter that arrives before the language is already in `m_filter`; the language's own
    // callback calls this again.
    if (!m_l10n)
        return;
    showStatusOptions(ordersStatusOptions(*m_l10n));
    showEmpty(ordersEmptyState(m_filter, *m_l10n));
}
