#pragma once
// What the production list shows, decided here so that tests reach it without QML: one work-order
// card at a moment, the status sheet's options and the empty list's wording for the filter.
//
//   const QVariantMap row = workOrderCardRow(order, clock(), l10n);

#include "core/presentation/list_empty_state.h"
#include "features/production/application/production_controller.h"
#include "features/production/domain/work_order.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

class AppLocalizations;

// One work-order card as roles:
// - name; title (item name, else production item, else the name); statusLabel and statusIntent;
// - progress (0..1) and quantities ("<produced> / <qty>" in the language's decimals);
// - late (past the planned end and not finished: the bar, the date and "Overdue" in danger);
// - plannedEnd ("MMMd", "" without a date) and deal (the originating deal, "" without one);
// - path (the work order's page).
QVariantMap workOrderCardRow(const WorkOrder& order, const QDateTime& now, const AppLocalizations& l10n);

// The status sheet's rows: {value: the status's index, label}, the ten statuses in order.
QVariantList productionStatusOptions(const AppLocalizations& l10n);

// The empty list: always "No work orders"; the message is the search's (it wins over a status),
// else the status's, else the plain one. "Clear filter" only while either is set.
ListEmptyState productionEmptyState(const ProductionFilter& filter, const AppLocalizations& l10n);
