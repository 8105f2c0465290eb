/*
 * Builds what the orders list shows out of plain values: a card's roles, the status options and
 * the empty state. Nothing is kept between calls; the moment for the late mark and the language
 * are passed in, so a card has to be made again when either should show anew. The role names must
 * match those that `OrdersViewModel` gives its row model.
 */
#include "features/orders/presentation/orders_list_content.h"

#include "core/design/status_colors.h"
#include "core/format/formatting.h"
#include "core/navigation/route_paths.h"
#include "features/orders/presentation/sales_order_status_label.h"
#include "l10n/app_localizations.h"

#include <cmath>

namespace {

const QString kCardDate = QStringLiteral("MMMd");

QString dateLine(const QString& key, const std::optional<QDateTime>& when, const AppLocalizations& l10n)
{
    // An empty text, not a label with a gap in it, stands for a missing date.
    if (!when)
        return QString();
    return l10n.format(key, {{QStringLiteral("date"), formatting::date(*when, kCardDate, l10n.localeName())}});
}

}  // namespace

QVariantMap salesOrderCardRow(const SalesOrder& order, const QDateTime& now, const AppLocalizations& l10n)
{
    // The order's name moves up to the title when there is no customer, and the subtitle is then
    // empty so that the name does not show twice.
    const bool hasCustomer = !order.customer.isEmpty();
    // Halves up: 99.5 reads 100 (the share is never negative where it shows).
    const QString delivered =
        order.perDelivered > 0
            ? l10n.format(QStringLiteral("ordersDeliveredProgress"),
                          {{QStringLiteral("percent"), qint64(std::floor(order.perDelivered + 0.5))}})
            : QString();
    // `deliveredInFull` compares the unrounded share: at 99.5 the text reads 100 percent, but the
    // card does not count as delivered in full.
    return QVariantMap{
        {QStringLiteral("name"), order.name},
        {QStringLiteral("title"), hasCustomer ? order.customer : order.name},
        {QStringLiteral("subtitle"), hasCustomer ? order.name : QString()},
        {QStringLiteral("statusLabel"), salesOrderStatusLabel(order.status, l10n)},
        {QStringLiteral("statusIntent"), statusIntentName(order.status.intent())},
        {QStringLiteral("total"), formatting::wholeTenge(order.grandTotal, l10n.localeName())},
        {QStringLiteral("delivered"), delivered},
        {QStringLiteral("deliveredInFull"), order.perDelivered >= 100},
        {QStringLiteral("transactionDate"), dateLine(QStringLiteral("ordersTransactionDate"), order.transactionDate, l10n)},
        {QStringLiteral("deliveryDate"), dateLine(QStringLiteral("ordersDeliveryDate"), order.deliveryDate, l10n)},
        {QStringLiteral("deliveryLate"), order.isLateAt(now)},
        {QStringLiteral("path"), Routes::order(order.name)},
    };
}

QVariantList ordersStatusOptions(const AppLocalizations& l10n)
{
    QVariantList options;
    // The value sent out comes back to `OrdersViewModel::writeStatus` as a position in
    // `SalesOrderStatus::all`, so the enum's numbers must match the order of that list.
    for (SalesOrderStatus::Value status : SalesOrderStatus::all)
        options.append(QVariantMap{{QStringLiteral("value"), int(status)},
                                   {QStringLiteral("label"), salesOrderStatusLabel(status, l10n)}});
    return options;
}

ListEmptyState ordersEmptyState(const OrdersFilter& filter, const AppLocalizations& l10n)
{
    // A search or a status that finds nothing says so in the title, quoting the search: "No sales
    // orders yet" there would say there are none at all.
    ListEmptyState empty;
    // The search is tested first, so with both a search and a status set the title quotes the
    // search. Only the unfiltered list gets a message under its title.
    if (filter.search)
        empty.title = l10n.format(QStringLiteral("ordersEmptySearch"), {{QStringLiteral("query"), *filter.search}});
    else if (filter.status)
        empty.title = l10n.text(QStringLiteral("ordersEmptyFiltered"));
    else {
        empty.title = l10n.text(QStringLiteral("ordersEmptyTitle"));
        empty.message = l10n.text(QStringLiteral("ordersEmptyMessage"));
    }
    // Either filter is enough to offer clearing, including a status hidden behind the search's
    // wording.
    empty.canClearFilter = filter.search.has_value() || filter.status.has_value();
    return empty;
}
