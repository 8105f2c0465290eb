/*
 * Converts the server's loosely typed summary object into a TodaySummary, and gives that record
 * its log text and hash. For each figure fromJson looks up the first usable name, then passes the
 * value to asInt for a count or to json::asNumber for the amount. Values that cannot be converted
 * become 0, so one odd field does not cost the other figures.
 */
#include "features/today/domain/today_summary.h"

#include <QHashFunctions>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace {

qint64 clampToCount(double value)
{
    // The literal becomes 2^63, one more than the largest qint64, so the comparison has to be >=:
    // casting 2^63 itself would overflow. For example 1e19 gives the largest qint64, 2.9 gives 2
    // and -2.9 gives -2.
    constexpr double top = 9223372036854775807.0;   // the largest qint64, rounded up to a double
    if (value >= top)
        return std::numeric_limits<qint64>::max();
    if (value <= -top)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
}

qint64 asInt(const Json* value)
{
    if (!value)
        return 0;
    // Must come before the is_number_integer() test, which also holds for unsigned numbers: a
    // value above the qint64 maximum would there turn negative instead of stopping at the maximum.
    if (value->is_number_unsigned()) {
        const quint64 n = value->get<quint64>();
        return n > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(n);
    }
    if (value->is_number_integer())
        return value->get<qint64>();
    if (value->is_number_float())
        return clampToCount(value->get<double>());
    if (value->is_string()) {
        bool ok = false;
        // " 12 " gives 12; "2.5", a word or a number too large for qint64 leaves `ok` false and
        // gives 0.
        const qint64 parsed = QString::fromStdString(value->get<std::string>()).trimmed().toLongLong(&ok, 10);
        return ok ? parsed : 0;
    }
    return 0;
}

}  // namespace

TodaySummary TodaySummary::fromJson(const Json& object)
{
    if (!object.is_object())
        return zeroTodaySummary;
    TodaySummary summary;
    // The order of the names decides: {"overdue_orders": "x", "overdue": 4} gives 0, as the first
    // name is present and its text does not convert.
    summary.overdue = asInt(json::firstPresent(object, {"overdue_orders", "overdue", "late_orders"}));
    summary.dueToday = asInt(json::firstPresent(object, {"due_today_orders", "due_today", "today_orders"}));
    summary.dueThisWeek = asInt(json::firstPresent(object, {"due_this_week_orders", "due_this_week", "week_orders"}));
    // An amount that does not read ("nan", "inf", a word) is none, and none is 0.
    const Json* unpaid = json::firstPresent(object, {"unpaid_amount", "unpaid", "not_invoiced"});
    summary.unpaid = unpaid ? json::asNumber(*unpaid).value_or(0.0) : 0.0;
    summary.materialDeficit = asInt(json::firstPresent(
        object, {"material_deficit_count", "material_deficit_positions", "deficit_count", "deficit_positions"}));
    summary.installations = asInt(json::firstPresent(object, {"installations_today", "installations", "montage_today"}));
    summary.pendingApprovals = asInt(json::firstPresent(object, {"pending_approvals", "approvals", "pending_actions"}));
    return summary;
}

QString TodaySummary::toString() const
{
    // Each arg() fills the lowest-numbered marker still left, so the calls must keep the order of
    // the markers.
    return QStringLiteral("TodaySummary(overdue: %1, dueToday: %2, dueThisWeek: %3, unpaid: %4, "
                          "materialDeficit: %5, installations: %6, pendingApprovals: %7)")
        .arg(overdue)
        .arg(dueToday)
        .arg(dueThisWeek)
        .arg(json::realText(unpaid))
        .arg(materialDeficit)
        .arg(installations)
        .arg(pendingApprovals);
}

size_t qHash(const TodaySummary& summary, size_t seed) noexcept
{
    // 0.0 and -0.0 are equal amounts, so they must hash alike.
    const double unpaid = summary.unpaid == 0.0 ? 0.0 : summary.unpaid;
    // Equal summaries must hash alike, so what goes in here may not distinguish values that
    // operator== treats as equal.
    return qHashMulti(seed, summary.overdue, summary.dueToday, summary.dueThisWeek, unpaid, summary.materialDeficit,
                      summary.installations, summary.pendingApprovals);
}
