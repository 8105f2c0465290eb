/*
 * Turns the day's figures and the state of their read into what the today view can show. Both
 * todayRows and todayAllClear judge the same TodaySummary, the first giving the rows and the
 * second telling whether to show the all-clear instead. The answer of todayHasEvents is meant as
 * the hasEvents argument of todayAllClear, so a waiting event prevents the all-clear. The
 * functions keep no data between calls, apart from one compiled pattern in todayFailureOf.
 */
#include "features/today/application/today_view_rules.h"

#include "core/format/formatting.h"

#include <QRegularExpression>
#include <QVariantMap>

namespace {

// Gives an optional, not a plain QString, so that the conditional in todayRows can have
// std::nullopt as its other branch.
std::optional<QString> unitFor(const AppLocalizations& texts, const char* key, qint64 count)
{
    return texts.format(QString::fromLatin1(key), QVariantMap{{QStringLiteral("count"), count}});
}

}  // namespace

QList<TodayRow> todayRows(const TodaySummary& summary, const AppLocalizations& texts)
{
    QList<TodayRow> rows;
    // Appends straight to `rows`, so the order of the calls below is the order on screen. With
    // overdue = 3 the first call adds value "3", the unit text formatted for 3 and the overdue
    // path; with overdue = 0 it adds nothing.
    auto count = [&](TodayFigure figure, qint64 value, const char* labelKey, const char* unitKey, const char* path,
                     int group) {
        if (value <= 0)
            return;
        rows.append({figure, texts.text(QString::fromLatin1(labelKey)), QString::number(value),
                     unitKey ? unitFor(texts, unitKey, value) : std::nullopt, QString::fromLatin1(path), group});
    };
    count(TodayFigure::Overdue, summary.overdue, "overdueLabel", "todayOrdersCountUnit", "/orders?filter=overdue", 1);
    count(TodayFigure::DueToday, summary.dueToday, "todayDueToday", "todayOrdersCountUnit", "/orders?filter=due_today", 1);
    count(TodayFigure::DueThisWeek, summary.dueThisWeek, "todayDueThisWeek", "todayOrdersCountUnit",
          "/orders?filter=due_this_week", 1);
    // Unpaid is an amount in a double, so it bypasses `count`, which takes a qint64 and would cut
    // the fraction before formatting.
    if (summary.unpaid > 0) {
        rows.append({TodayFigure::Unpaid, texts.text(QStringLiteral("todayUnpaid")),
                     formatting::wholeTenge(summary.unpaid, texts.localeName()), std::nullopt,
                     QStringLiteral("/orders?filter=unpaid"), 1});
    }
    count(TodayFigure::MaterialDeficit, summary.materialDeficit, "todayMaterialShortage", "todayPositionsCountUnit",
          "/items?filter=deficit", 1);
    // The null unit key makes `count` leave the unit empty.
    count(TodayFigure::Installations, summary.installations, "todayInstallation", nullptr, "/tasks?filter=today", 1);
    count(TodayFigure::PendingApprovals, summary.pendingApprovals, "todayRequiresDecision", "todayApprovalsCountUnit",
          "/dashboard/approvals", 2);
    return rows;
}

QString todayHeading(const QDateTime& now, const AppLocalizations& texts)
{
    return texts.format(QStringLiteral("todayHeaderDate"),
                        QVariantMap{{QStringLiteral("date"),
                                     formatting::datePattern(now, QStringLiteral("d MMMM"), texts.localeName())}});
}

bool todayHasEvents(const di::AsyncValue<QList<ProactiveEvent>>& events)
{
    // The state is tested as well as the value, so a list kept from an earlier read does not count
    // during a new one.
    return events.state() == di::AsyncValue<QList<ProactiveEvent>>::State::Data && events.hasValue()
           && !events.value()->isEmpty();
}

bool todayAllClear(const TodaySummary& summary, bool hasEvents)
{
    // The amount is tested with <= 0, the exact opposite of the > 0 that gives it a row in
    // todayRows.
    return summary.overdue == 0 && summary.dueToday == 0 && summary.dueThisWeek == 0 && summary.unpaid <= 0
           && summary.materialDeficit == 0 && summary.installations == 0 && summary.pendingApprovals == 0
           && !hasEvents;
}

ServerFailure todayFailureOf(const std::exception_ptr& error)
{
    try {
        // Rethrowing a null exception_ptr is undefined, so a null error skips to the default
        // ServerFailure at the end.
        if (error)
            std::rethrow_exception(error);
    } catch (const FrappeException& e) {
        return ServerFailure(e.message());
    } catch (const std::exception& e) {
        // The anchor limits the removal to the start: "Exception: no reply" becomes "no reply",
        // while the same word later in the text stays.
        static const QRegularExpression prefix(QStringLiteral("^Exception:\\s*"));
        return ServerFailure(QString::fromUtf8(e.what()).remove(prefix));
    } catch (...) {
    }
    return ServerFailure();
}
