/*
 * Builds the header and the operation cards of a work order's page as plain structs, then turns
 * them into maps for QML. Each `of` formats its values in the language passed in and appends lines
 * in the order they are to appear; toMap copies the finished struct and sends its lines through
 * linesOf. Decisions such as lateness or whether a step can be completed are made in `of`, so
 * toMap holds no rules.
 */
#include "features/production/presentation/work_order_detail_content.h"

#include "core/design/icons.h"
#include "core/format/formatting.h"
#include "features/production/presentation/work_order_operation_status_label.h"
#include "features/production/presentation/work_order_status_label.h"
#include "l10n/app_localizations.h"

#include <QVariantList>
#include <cmath>

namespace {

// Keeps the order of the lines; no lines give an empty list, so the "lines" key is present either
// way.
QVariantList linesOf(const QList<WorkOrderLine>& lines)
{
    QVariantList out;
    for (const WorkOrderLine& line : lines)
        out.append(line.toMap());
    return out;
}

// Fills the one placeholder called `name` in the text under `key`. Both are read as Latin-1 and so
// must be plain literals, while the value is a QString and may hold letters of any script.
QString fill(const AppLocalizations& l10n, const char* key, const char* name, const QString& value)
{
    return l10n.format(QString::fromLatin1(key), {{QString::fromLatin1(name), value}});
}

}  // namespace

QVariantMap WorkOrderLine::toMap() const
{
    // QML finds these values by key, so renaming a key here breaks its reader without a compile
    // error.
    return {{QStringLiteral("icon"), icon}, {QStringLiteral("text"), text}, {QStringLiteral("danger"), danger}};
}

QVariantMap WorkOrderHeaderContent::toMap() const
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("statusLabel"), statusLabel},
            {QStringLiteral("statusIntent"), statusIntent},
            {QStringLiteral("progress"), progress},
            {QStringLiteral("quantityText"), quantityText},
            {QStringLiteral("late"), late},
            {QStringLiteral("lines"), linesOf(lines)}};
}

WorkOrderHeaderContent WorkOrderHeaderContent::of(const WorkOrder& order, const QDateTime& now,
                                                  const AppLocalizations& l10n)
{
    const QString language = l10n.localeName();
    WorkOrderHeaderContent out;
    out.title = order.title();
    out.statusLabel = workOrderStatusLabel(order.status, l10n);
    out.statusIntent = statusIntentName(order.status.intent());
    out.progress = order.progress();
    out.quantityText = formatting::number(order.producedQty, language) + QStringLiteral(" / ")
                       + formatting::number(order.qty, language);
    // Worked out once and used again for the planned finish line, so the flag and that line's
    // colour agree.
    out.late = order.isLateAt(now);

    // Without an item name the title is this same production item, and the line repeats it.
    if (order.productionItem)
        out.lines.append({Icons::Inventory2, *order.productionItem, false});
    if (order.plannedEndDate)
        out.lines.append({Icons::Schedule,
                          fill(l10n, "workOrderPlannedFinish", "date",
                               formatting::date(*order.plannedEndDate, QStringLiteral("yMMMd"), language)),
                          out.late});
    // Not in the danger colour even when the order is late; only the planned finish carries that
    // mark.
    if (order.actualEndDate)
        out.lines.append({Icons::Schedule,
                          fill(l10n, "workOrderActualFinish", "date",
                               formatting::date(*order.actualEndDate, QStringLiteral("yMMMd"), language)),
                          false});
    if (order.bomNo)
        out.lines.append({Icons::Checklist, fill(l10n, "workOrderBom", "bom", *order.bomNo), false});
    if (order.wipWarehouse)
        out.lines.append({Icons::Warehouse, fill(l10n, "workOrderWipWarehouse", "warehouse", *order.wipWarehouse), false});
    if (order.fgWarehouse)
        out.lines.append({Icons::Warehouse, fill(l10n, "workOrderFgWarehouse", "warehouse", *order.fgWarehouse), false});
    return out;
}

QVariantMap OperationCardContent::toMap() const
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("title"), title},
            {QStringLiteral("sequenceTag"), sequenceTag},
            {QStringLiteral("statusLabel"), statusLabel},
            {QStringLiteral("statusIntent"), statusIntent},
            {QStringLiteral("lines"), linesOf(lines)},
            {QStringLiteral("canComplete"), canComplete},
            {QStringLiteral("completedQty"), completedQty}};
}

OperationCardContent OperationCardContent::of(const WorkOrderOperation& operation, WorkOrderStatus orderStatus,
                                              const AppLocalizations& l10n)
{
    const QString language = l10n.localeName();
    OperationCardContent out;
    out.name = operation.name;
    out.title = operation.title();
    // Presence is tested, not the value, so a sequence of 0 still gets a tag.
    if (operation.sequence)
        out.sequenceTag = fill(l10n, "workOrderOperationSequence", "n", QString::number(*operation.sequence));
    // Mapped once, so that the label and the colour come from the same status.
    const WorkOrderOperationStatus status = operation.statusEnum();
    out.statusLabel = workOrderOperationStatusLabel(status, l10n);
    out.statusIntent = statusIntentName(status.intent());
    // Both must agree: a pending step of an order that takes no completions cannot be completed,
    // nor can a closed step of an order that does.
    out.canComplete = operation.canComplete() && orderStatus.acceptsCompletions();
    // Kept as a plain number beside the formatted line below, because
    // CompleteOperationViewModel::initialQuantity takes a double and not a text in the language's
    // decimals.
    out.completedQty = operation.completedQty;

    // An empty workstation is treated like a missing one, so the label does not stand without a
    // name.
    if (operation.workstation && !operation.workstation->isEmpty())
        out.lines.append({Icons::PrecisionManufacturing,
                          fill(l10n, "workOrderOperationWorkstation", "workstation", *operation.workstation), false});
    // Added without a condition: a step with nothing completed shows 0, and the card has at least
    // this line.
    out.lines.append({Icons::Check,
                      fill(l10n, "workOrderOperationCompleted", "qty",
                           formatting::number(operation.completedQty, language)),
                      false});
    // Scrap is the one line of this card in the danger colour; 0 leaves it out.
    if (operation.scrapQty > 0)
        out.lines.append({Icons::Schedule,
                          fill(l10n, "workOrderOperationScrap", "qty", formatting::number(operation.scrapQty, language)),
                          true});
    // A planned time of 0, which is also what fromJson gives for a missing one, adds no line; 12.5
    // is shown as 13.
    if (operation.plannedMinutes > 0)
        out.lines.append({Icons::Schedule,
                          fill(l10n, "workOrderOperationPlanned", "minutes",
                               QString::number(roundedMinutes(operation.plannedMinutes))),
                          false});
    return out;
}

QString workOrderSubtitle(const WorkOrder& order)
{
    // Stops short of the order's name, which title() falls back to, so the subtitle can be empty
    // while the title is not.
    return order.itemName.value_or(order.productionItem.value_or(QString()));
}

std::optional<QString> linkedSalesOrder(const WorkOrder& order)
{
    // The order's own sales order wins when both are set; the result is empty only when neither
    // is.
    return order.salesOrder ? order.salesOrder : order.originatingDeal;
}

qint64 roundedMinutes(double minutes)
{
    // llround has no defined result for NaN or infinity, so those become 0 before they reach it.
    return std::isfinite(minutes) ? qint64(std::llround(minutes)) : 0;
}
