/*
 * Stateless functions that turn the summary's optional counters into what the home screen shows,
 * so the view model may call them in any order.
 */
#include "features/dashboard/presentation/dashboard_rules.h"

#include "core/format/whole_numbers.h"

#include <algorithm>

namespace dashboard {

Head headOf(bool loading, std::optional<qint64> overdue, std::optional<qint64> pending)
{
    if (loading)
        return Head::Skeleton;
    // Two unknown counters add up as 0 + 0, so a summary without either figure gives the all-clear
    // head.
    return whole::saturatingAdd(overdue.value_or(0), pending.value_or(0)) < 1 ? Head::AllClear : Head::Hero;
}

std::optional<qint64> heroTotal(std::optional<qint64> overdue, std::optional<qint64> pending)
{
    if (overdue && pending)
        return whole::saturatingAdd(*overdue, *pending);
    return overdue ? overdue : pending;
}

bool heroOpensApprovals(std::optional<qint64> pending) { return pending.value_or(0) >= 1; }

std::optional<double> workloadFraction(std::optional<qint64> open, std::optional<qint64> overdue)
{
    // Ruling out zero and negative open counts keeps the division meaningful: 3 overdue of 4 open
    // gives 0.75, and 5 of 4 is held at 1.0.
    if (!open || !overdue || *open <= 0)
        return std::nullopt;
    return std::clamp(double(*overdue) / double(*open), 0.0, 1.0);
}

QString badgeLabel(qint64 count)
{
    if (count <= 0)
        return {};
    return count > 999 ? QStringLiteral("999+") : QString::number(count);
}

bool attentionOpensApprovals(AttentionKind kind) { return kind == AttentionKind::PendingAction; }

}  // namespace dashboard
