/*
 * Turns work orders, statuses and the filter into the values the production list displays. The
 * functions keep no state: the moment and the language are passed in by ProductionViewModel, which
 * makes the rows one by one and asks for the options and the empty wording again when its inputs
 * change.
 */
#include "features/production/presentation/production_list_content.h"

#include "core/design/status_colors.h"
#include "core/format/formatting.h"
#include "core/navigation/route_paths.h"
#include "features/production/presentation/work_order_status_label.h"
#include "l10n/app_localizations.h"

// The late mark and the formatted texts are fixed when the row is made; a later moment or another
// language shows only after the row is made again. With 3 produced of 10 the quantities read "3 /
// 10".
QVariantMap workOrderCardRow(const WorkOrder& order, const QDateTime& now, const AppLocalizations& l10n)
{
    const QString language = l10n.localeName();
    return QVariantMap{
        {QStringLiteral("name"), order.name},
        {QStringLiteral("title"), order.title()},
        {QStringLiteral("statusLabel"), workOrderStatusLabel(order.status, l10n)},
        {QStringLiteral("statusIntent"), statusIntentName(order.status.intent())},
        {QStringLiteral("progress"), order.progress()},
        {QStringLiteral("quantities"),
         formatting::number(order.producedQty, language) + QStringLiteral(" / ") + formatting::number(order.qty, language)},
        {QStringLiteral("late"), order.isLateAt(now)},
        {QStringLiteral("plannedEnd"), order.plannedEndDate
                                           ? formatting::date(*order.plannedEndDate, QStringLiteral("MMMd"), language)
                                           : QString()},
        {QStringLiteral("deal"), order.originatingDeal.value_or(QString())},
        {QStringLiteral("path"), Routes::workOrder(order.name)},
    };
}

QVariantList productionStatusOptions(const AppLocalizations& l10n)
{
    QVariantList options;
    // The value is the enum's integer, and ProductionViewModel::writeStatus uses it as an index
    // into WorkOrderStatus::all. The order of that array must therefore match the enum values, or
    // a choice in the sheet would set another status.
    for (WorkOrderStatus::Value status : WorkOrderStatus::all)
        options.append(QVariantMap{{QStringLiteral("value"), int(status)},
                                   {QStringLiteral("label"), workOrderStatusLabel(status, l10n)}});
    return options;
}

ListEmptyState productionEmptyState(const ProductionFilter& filter, const AppLocalizations& l10n)
{
    ListEmptyState empty;
    empty.title = l10n.text(QStringLiteral("productionEmptyTitle"));
    // Presence is what counts: a search holding an empty text would still be treated as set, here
    // and for canClearFilter below.
    if (filter.search)
        empty.message = l10n.format(QStringLiteral("listNoMatches"), {{QStringLiteral("query"), *filter.search}});
    else if (filter.status)
        empty.message = l10n.text(QStringLiteral("listNoMatchesFilter"));
    else
        empty.message = l10n.text(QStringLiteral("productionEmptyMessage"));
    empty.canClearFilter = filter.search.has_value() || filter.status.has_value();
    return empty;
}
