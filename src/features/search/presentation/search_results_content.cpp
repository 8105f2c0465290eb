/*
 * Flattens the search results into one list of rows: sales orders, then work orders, then stock.
 * searchResultRows() sends each section through addSection with the row maker for its record type.
 * A section becomes a failure row, nothing at all, or a label with its records beneath it, and the
 * spacing between rows travels in the rows themselves.
 */
#include "features/search/presentation/search_results_content.h"

#include "core/design/status_colors.h"
#include "core/format/formatting.h"
#include "core/navigation/route_paths.h"
#include "features/orders/presentation/sales_order_status_label.h"
#include "features/production/presentation/work_order_status_label.h"
#include "l10n/app_localizations.h"

namespace {

// The language's decimal format: grouping and up to three fraction digits.
QString decimal(double value, const QString& language) { return formatting::number(value, language, 3); }

// The document name stands in as title when the customer is empty. A total of zero or less leaves
// the amount blank instead of showing a zero.
SearchResultRow orderRow(const SalesOrder& order, const AppLocalizations& l10n)
{
    // The status label, also for an order that carries the company's own production state.
    return SearchResultRow{
        .kind = SearchResultRow::Kind::Order,
        .title = order.customer.isEmpty() ? order.name : order.customer,
        .subtitle = order.name,
        .chipLabel = salesOrderStatusLabel(order.status, l10n),
        .chipIntent = statusIntentName(order.status.intent()),
        .subtitleTrailing = order.grandTotal > 0 ? formatting::wholeTenge(order.grandTotal, l10n.localeName()) : QString(),
        .path = Routes::order(order.name),
    };
}

// The trailing text sets the produced quantity against the ordered one: 3 of 10 reads "3 / 10".
SearchResultRow workOrderRow(const WorkOrder& order, const AppLocalizations& l10n)
{
    const QString& language = l10n.localeName();
    return SearchResultRow{
        .kind = SearchResultRow::Kind::WorkOrder,
        .title = order.title(),
        .subtitle = order.name,
        .chipLabel = workOrderStatusLabel(order.status, l10n),
        .chipIntent = statusIntentName(order.status.intent()),
        .subtitleTrailing = decimal(order.producedQty, language) + QStringLiteral(" / ") + decimal(order.qty, language),
        .path = Routes::workOrder(order.name),
    };
}

// Stock has no status, so the chip fields keep their defaults. The path carries only the item
// code, so positions of one item in two warehouses open the same page.
SearchResultRow stockRow(const StockPosition& position, const AppLocalizations& l10n)
{
    QString quantity = decimal(position.actualQty, l10n.localeName());
    // Without a unit the bare number is shown; a blank unit ends the same way, as the text is
    // trimmed below.
    if (position.stockUom)
        quantity += QLatin1Char(' ') + *position.stockUom;
    return SearchResultRow{
        .kind = SearchResultRow::Kind::Stock,
        .title = position.itemName.value_or(position.itemCode),
        .subtitle = position.itemCode,
        .trailing = quantity.trimmed(),
        .subtitleTrailing = position.warehouse,
        .path = Routes::stockItem(position.itemCode),
    };
}

// The labelKey text takes the count and heads the records, while nameKey names the section in the
// failure row only.
template <class T, class MakeRow>
void addSection(QList<SearchResultRow>& rows, const SearchResultSection<T>& section, const QString& labelKey,
                const QString& nameKey, const AppLocalizations& l10n, MakeRow makeRow)
{
    // Tested before the items: a failed read leaves none, and the section would otherwise vanish
    // as if nothing had matched.
    if (section.error) {
        rows.append(SearchResultRow{
            .kind = SearchResultRow::Kind::Error,
            .title = l10n.format(QStringLiteral("searchSectionError"), {{QStringLiteral("section"), l10n.text(nameKey)}}),
            .spaceAfter = 12,
        });
        return;
    }
    if (section.items.isEmpty())
        return;
    // The label shows the section's total, not the number of rows below it: 42 matches with five
    // rows still read 42.
    rows.append(SearchResultRow{
        .kind = SearchResultRow::Kind::Label,
        .title = l10n.format(labelKey, {{QStringLiteral("count"), section.total}}),
    });
    for (const T& item : section.items) {
        SearchResultRow row = makeRow(item, l10n);
        // The gap is set here for all record types, so a value set by a row maker would be
        // overwritten.
        row.spaceAfter = 8;
        rows.append(std::move(row));
    }
    // The last record ends with 8 + 12 = 20, which parts it from the next section. The early
    // returns above ensure that the last row is a record of this section.
    rows.last().spaceAfter += 12;
}

}  // namespace

QString SearchResultRow::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Label: return QStringLiteral("label");
    case Kind::Order: return QStringLiteral("order");
    case Kind::WorkOrder: return QStringLiteral("workOrder");
    case Kind::Stock: return QStringLiteral("stock");
    case Kind::Error: return QStringLiteral("error");
    }
    return QStringLiteral("label");
}

QList<SearchResultRow> searchResultRows(const GlobalSearchResults& results, const AppLocalizations& l10n)
{
    // The list stays empty only when no section has records or a failure; one failed read alone
    // still gives a row.
    QList<SearchResultRow> rows;
    addSection(rows, results.orders, QStringLiteral("searchSectionOrders"), QStringLiteral("ordersTitle"), l10n,
               orderRow);
    addSection(rows, results.workOrders, QStringLiteral("searchSectionWorkOrders"), QStringLiteral("operationsTitle"),
               l10n, workOrderRow);
    addSection(rows, results.stock, QStringLiteral("searchSectionStock"), QStringLiteral("warehouseTitle"), l10n,
               stockRow);
    return rows;
}
