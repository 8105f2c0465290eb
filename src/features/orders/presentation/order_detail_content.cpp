/*
 * Formats a sales order's header, its production jobs and its deliveries as ready texts for
 * display. The three functions do not depend on each other and keep no state; time and language
 * come in as arguments. The header is a typed struct whose fields are filled only when there is a
 * value. Jobs and deliveries are maps that hold the same keys each time, with an empty string for
 * a missing date, so a renamed key must be renamed in its readers too.
 */
#include "features/orders/presentation/order_detail_content.h"

#include "core/design/status_colors.h"
#include "core/format/formatting.h"
#include "core/navigation/route_paths.h"
#include "features/orders/presentation/sales_order_status_label.h"
#include "features/production/presentation/work_order_status_label.h"
#include "l10n/app_localizations.h"

#include <cmath>

namespace {

const QString kDetailDate = QStringLiteral("yMMMd");

// Quantities as the global search writes them: grouping and up to three fraction digits.
QString decimal(double value, const QString& language) { return formatting::number(value, language, 3); }

}  // namespace

OrderHeaderContent OrderHeaderContent::of(const SalesOrder& order, const QDateTime& now, const AppLocalizations& l10n)
{
    const QString& language = l10n.localeName();
    OrderHeaderContent content;
    // A state text on the order itself wins and is shown untranslated. The tone below still comes
    // from `status`, so label and tone can have different sources.
    content.statusLabel = order.tavrinState ? *order.tavrinState : salesOrderStatusLabel(order.status, l10n);
    content.statusIntent = statusIntentName(order.status.intent());
    // Without an advance neither chip is set, although the whole total is then still open.
    if (order.advancePaid > 0) {
        content.paidChip = l10n.format(QStringLiteral("ordersPaidChip"),
                                       {{QStringLiteral("amount"), formatting::wholeTenge(order.advancePaid, language)}});
        // A total of 100000 with 30000 paid leaves 70000. With 120000 paid the difference of
        // -20000 is raised to 0, and the remainder chip is left out.
        const double remainder = std::max(0.0, order.grandTotal - order.advancePaid);
        if (remainder > 0)
            content.remainderChip = l10n.format(QStringLiteral("ordersRemainderChip"),
                                                {{QStringLiteral("amount"), formatting::wholeTenge(remainder, language)}});
    }
    content.total = formatting::wholeTenge(order.grandTotal, language);
    if (order.transactionDate)
        content.transactionDate = l10n.format(QStringLiteral("ordersTransactionDate"),
                                              {{QStringLiteral("date"), formatting::date(*order.transactionDate, kDetailDate, language)}});
    if (order.deliveryDate) {
        content.deliveryDate = l10n.format(QStringLiteral("ordersDeliveryDate"),
                                           {{QStringLiteral("date"), formatting::date(*order.deliveryDate, kDetailDate, language)}});
        // Asked only when there is a delivery date; without one the flag keeps its default.
        content.deliveryLate = order.isLateAt(now);
    }
    // Halves away from zero: 49.5 reads 50.
    content.delivered = l10n.format(QStringLiteral("ordersDeliveredProgress"),
                                    {{QStringLiteral("percent"), qint64(std::round(order.perDelivered))}});
    return content;
}

QVariantMap orderJobRow(const WorkOrder& order, const QDateTime& now, const AppLocalizations& l10n)
{
    const QString& language = l10n.localeName();
    // The quantity reads produced over planned: 2.5 made of 10 gives "2.5 / 10" in English. `late`
    // is asked of the order even when `plannedEnd` is empty.
    return QVariantMap{
        {QStringLiteral("name"), order.name},
        {QStringLiteral("title"), order.title()},
        {QStringLiteral("statusLabel"), workOrderStatusLabel(order.status, l10n)},
        {QStringLiteral("statusIntent"), statusIntentName(order.status.intent())},
        {QStringLiteral("quantity"), decimal(order.producedQty, language) + QStringLiteral(" / ") + decimal(order.qty, language)},
        {QStringLiteral("plannedEnd"), order.plannedEndDate ? formatting::date(*order.plannedEndDate, kDetailDate, language) : QString()},
        {QStringLiteral("late"), order.isLateAt(now)},
        {QStringLiteral("path"), Routes::workOrder(order.name)},
    };
}

QVariantMap orderDeliveryRow(const SalesOrderDelivery& delivery, const AppLocalizations& l10n)
{
    const QString& language = l10n.localeName();
    QStringList lines;
    for (const SalesOrderDeliveryItem& item : delivery.items) {
        // The item code stands in for a missing name: code "P-1", quantity 2 and unit "pcs" give
        // "• P-1: 2 pcs".
        QString line = QStringLiteral("• ") + item.itemName.value_or(item.itemCode.value_or(QString())) + QStringLiteral(": ")
                       + decimal(item.qty, language);
        if (item.uom && !item.uom->isEmpty())
            line += QLatin1Char(' ') + *item.uom;
        // The line starts with the bullet, so trimming can only take spaces off its end, such as
        // those after a unit.
        lines.append(line.trimmed());
    }
    // The status is passed on as received, not translated. A total of zero or less becomes an
    // empty string, so no amount is written for it.
    return QVariantMap{
        {QStringLiteral("name"), delivery.name},
        {QStringLiteral("status"), delivery.status.value_or(QString())},
        {QStringLiteral("date"), delivery.postingDate ? formatting::date(*delivery.postingDate, kDetailDate, language) : QString()},
        {QStringLiteral("total"), delivery.grandTotal > 0 ? formatting::wholeTenge(delivery.grandTotal, language) : QString()},
        {QStringLiteral("lines"), lines},
    };
}
