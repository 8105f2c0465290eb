/*
 * Maps attention kinds to and from their wire texts, and finds a counter by key in the summary's
 * ordered list.
 */
#include "features/dashboard/domain/dashboard_summary.h"

std::optional<AttentionKind> attentionKindFromWire(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    if (*text == QLatin1String("pending_action"))
        return AttentionKind::PendingAction;
    if (*text == QLatin1String("overdue_task"))
        return AttentionKind::OverdueTask;
    return std::nullopt;
}

QString wireOf(AttentionKind kind)
{
    return kind == AttentionKind::PendingAction ? QStringLiteral("pending_action") : QStringLiteral("overdue_task");
}

std::optional<qint64> DashboardSummary::operator[](const QString& key) const
{
    // A linear scan in server order: with a repeated key the first entry wins, even when its
    // figure is none.
    for (const Metric& metric : metrics) {
        if (metric.first == key)
            return metric.second;
    }
    return std::nullopt;
}
