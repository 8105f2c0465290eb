#pragma once
// What the today view shows for the day's figures, apart from how it looks: which rows appear and
// where each leads, the dated heading, when the day is all clear, and the failure shown when the
// figures could not be read. The view calls these; they hold no state.

#include "core/api/frappe_exception.h"
#include "core/di/async_value.h"
#include "features/events/domain/proactive_event.h"
#include "features/today/domain/today_summary.h"
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <exception>
#include <optional>

enum class TodayFigure { Overdue, DueToday, DueThisWeek, Unpaid, MaterialDeficit, Installations, PendingApprovals };

struct TodayRow {
    TodayFigure figure = TodayFigure::Overdue;
    QString label;                  // in the active language
    QString value;                  // the count in plain digits, or the amount in whole tenge
    std::optional<QString> unit;    // the plural unit for the count; none for the amount and installations
    QString path;                   // pushed on a tap; its `filter` query is read by no screen yet
    int group = 1;                  // 1: the orders, money, materials and installations; 2: the approvals

    bool operator==(const TodayRow&) const = default;
};

// One row for each figure above zero, in a fixed order: overdue, due today, due this week, unpaid,
// material shortage, installations, then the approvals in a group of their own. A negative figure
// gives no row.
QList<TodayRow> todayRows(const TodaySummary& summary, const AppLocalizations& texts);

// "Today, 5 March": the day of `now` as day number and full month name, in the active language.
QString todayHeading(const QDateTime& now, const AppLocalizations& texts);

// Events count only once their list has loaded: while they load, or after their read failed, the
// figures alone decide.
bool todayHasEvents(const di::AsyncValue<QList<ProactiveEvent>>& events);

// Nothing to show: every count is zero, no amount is owed and no event waits.
bool todayAllClear(const TodaySummary& summary, bool hasEvents);

// The failure the view shows for a failed read is always a server failure, so that its headline is
// the generic one: a server failure's own message, else the error's text without a leading
// "Exception:" and the blanks after it.
ServerFailure todayFailureOf(const std::exception_ptr& error);
