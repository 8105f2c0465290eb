#pragma once
// The decisions of the home screen that a test must be able to reach without QML: what stands at
// the head, the hero's figure and where a tap on it leads, whether the workload bar shows and how
// full it is, and the bell's badge.

#include "features/dashboard/domain/dashboard_summary.h"

#include <QString>
#include <optional>

namespace dashboard {

enum class Head { Skeleton, AllClear, Hero };

// Loading: the skeleton. Otherwise the all-clear view when overdue and pending (none counted as
// zero) add up to less than one, else the hero.
Head headOf(bool loading, std::optional<qint64> overdue, std::optional<qint64> pending);

// Both present: their sum (held at the limits of qint64 rather than wrapping); one present: that
// one; none: none (the hero shows a dash).
std::optional<qint64> heroTotal(std::optional<qint64> overdue, std::optional<qint64> pending);

// Where a tap on the hero leads: the approvals inbox while anything waits for a decision, else the
// tasks branch. Only the pending count decides.
bool heroOpensApprovals(std::optional<qint64> pending);

// The share of open tasks that are overdue, clamped to 0..1; none (no bar, no space) without both
// figures or with no open task.
std::optional<double> workloadFraction(std::optional<qint64> open, std::optional<qint64> overdue);

// The bell's badge: empty (no badge) at zero or below, "999+" above 999, else the count.
QString badgeLabel(qint64 count);

// Where an attention card leads: the approvals inbox for a decision, the tasks branch for a task.
bool attentionOpensApprovals(AttentionKind kind);

}  // namespace dashboard
