/*
 * Builds the texts of a workstation's card and of a queued operation's card from the domain values
 * and the active language. The of() functions decide each text and leave optional ones unset when
 * there is nothing to say; toMap() then flattens the result into the map that a list row takes.
 * Quantities and minutes are cut to whole numbers for display only, while the raw quantities
 * travel along in their own fields.
 */
#include "features/production/presentation/workstations_content.h"

#include "core/format/formatting.h"
#include "features/production/presentation/work_order_operation_status_label.h"
#include "l10n/app_localizations.h"

#include <cmath>

namespace {

// Cut toward zero; what does not fit (or is no number) reads 0 rather than wrapping around.
qint64 whole(double value)
{
    // The limit lies just under the largest qint64, about 9.22e18; casting a double beyond that
    // range would be undefined behaviour.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18)
        return 0;
    return static_cast<qint64>(std::trunc(value));
}

QString fill(const AppLocalizations& l10n, const char* key, const char* name, const QString& value)
{
    return l10n.format(QString::fromLatin1(key), {{QString::fromLatin1(name), value}});
}

// A missing text becomes an empty string and not an invalid QVariant, so the role holds a string
// either way.
QVariant orNull(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(QString()); }

}  // namespace

QVariantMap WorkstationCardContent::toMap() const
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("waitingText"), waitingText}};
}

WorkstationCardContent WorkstationCardContent::of(const WorkstationItem& station, const AppLocalizations& l10n)
{
    return {station.name, l10n.workstationWaitingCount(station.waiting)};
}

QString stationQuantity(double completedQty, double orderQty)
{
    const QString unit = QStringLiteral(" шт");
    const QString order = QString::number(whole(orderQty));
    // The uncut quantity is tested: 0.4 of 10 gives "0 / 10 шт", while 0 of 10 gives "10 шт".
    if (completedQty > 0)
        return QString::number(whole(completedQty)) + QStringLiteral(" / ") + order + unit;
    return order + unit;
}

QVariantMap StationOperationCardContent::toMap() const
{
    // These keys must match the role names that StationQueueViewModel gives its list.
    return {{QStringLiteral("name"), name},
            {QStringLiteral("workOrder"), workOrder},
            {QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), orNull(subtitle)},
            {QStringLiteral("status"), orNull(status)},
            {QStringLiteral("quantityText"), quantityText},
            {QStringLiteral("dueText"), orNull(dueText)},
            {QStringLiteral("minutesText"), orNull(minutesText)},
            {QStringLiteral("label"), label},
            {QStringLiteral("completedQty"), completedQty},
            {QStringLiteral("orderQty"), orderQty}};
}

StationOperationCardContent StationOperationCardContent::of(const StationOperation& operation,
                                                            const AppLocalizations& l10n)
{
    StationOperationCardContent out;
    out.name = operation.name;
    out.workOrder = operation.workOrder;
    // Only a missing operation falls back to the row's name; one that is present but empty stays
    // empty.
    out.title = operation.operation.value_or(operation.name);
    out.subtitle = operation.itemName ? operation.itemName : operation.item;
    if (const auto known = WorkOrderOperationStatus::recognise(operation.status))
        out.status = workOrderOperationStatusLabel(*known, l10n);
    else
        out.status = operation.status;
    out.quantityText = fill(l10n, "workstationsQuantity", "quantity",
                            stationQuantity(operation.completedQty, operation.orderQty));
    if (operation.dueOn)
        out.dueText = fill(l10n, "workstationsDue", "due",
                           formatting::serverDate(*operation.dueOn, l10n.localeName()));
    // Zero or negative minutes leave the text unset, which toMap() turns into "". 45.8 minutes
    // read 45.
    if (operation.plannedMinutes > 0)
        out.minutesText = fill(l10n, "workstationsMinutes", "minutes", QString::number(whole(operation.plannedMinutes)));
    // The dialog sends the operation as the work order's page does: its label, else its row name.
    out.label = operation.toWorkOrderOperation().title();
    // Passed on uncut: with 2.5 completed the card reads 2, but this field keeps 2.5.
    out.completedQty = operation.completedQty;
    out.orderQty = operation.orderQty;
    return out;
}
