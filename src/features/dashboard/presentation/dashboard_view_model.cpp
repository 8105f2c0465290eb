/*
 * Turns the dashboard summary and the unread notification count into properties for QML. Starting
 * follows both providers; each new summary state passes through show(), which recomputes the
 * cached figures, the workload and the attention rows, then emits one signal for all of them. The
 * badge has its own path and its own signal. The phases and the hero's values are worked out on
 * reading from those cached members, and refresh() only asks the controller, whose outcome comes
 * back through the same subscription.
 */
#include "features/dashboard/presentation/dashboard_view_model.h"

#include "features/dashboard/application/dashboard_controller.h"
#include "features/dashboard/presentation/dashboard_rules.h"

DashboardViewModel::DashboardViewModel(QObject* parent)
    : ViewModel(logDashboard, parent),
      m_state(new AsyncState(this)),
      m_attention(new RowListModel({"kind", "title", "subtitle", "due", "opensApprovals"}, this))
{
}

void DashboardViewModel::started()
{
    follow(dashboardControllerProvider, [this](const di::AsyncValue<DashboardSummary>& next) { show(next); });
    // The badge follows the count on its own; a count without a value (not read yet, failed) is 0.
    follow(dashboardUnreadNotificationsProvider, [this](const di::AsyncValue<int>& next) {
        const QString badge = dashboard::badgeLabel(next.hasValue() ? *next.value() : 0);
        // An unchanged label sends no signal: a count going from 1000 to 1001 stays "999+".
        if (badge == m_badge)
            return;
        m_badge = badge;
        Q_EMIT badgeChanged();
    });
}

void DashboardViewModel::show(const di::AsyncValue<DashboardSummary>& value)
{
    m_state->set(value);
    m_loading = value.isLoading();
    // Points into `value`, so it must not be kept after this call. It can be set while loading
    // too, because a reload may carry the figures read before.
    const DashboardSummary* summary = value.hasValue() ? &*value.value() : nullptr;
    m_overdue = summary ? (*summary)[QStringLiteral("overdue_tasks")] : std::nullopt;
    m_pending = summary ? (*summary)[QStringLiteral("pending_actions")] : std::nullopt;
    m_open = summary ? (*summary)[QStringLiteral("my_open_tasks")] : std::nullopt;
    // Left out during a reload even though m_open and m_overdue may still hold the earlier
    // figures.
    m_workload = m_loading ? std::nullopt : dashboard::workloadFraction(m_open, m_overdue);
    m_figures.clear();
    QList<QVariantMap> rows;
    if (summary) {
        for (const auto& [key, figure] : summary->metrics)
            if (figure)
                m_figures.insert(key, *figure);
        if (!m_loading)
            for (const AttentionItem& item : summary->attention)
                rows.append({{QStringLiteral("kind"), item.kind == AttentionKind::OverdueTask ? QStringLiteral("overdueTask")
                                                                                              : QStringLiteral("pendingAction")},
                             {QStringLiteral("title"), item.title},
                             {QStringLiteral("subtitle"), item.subtitle.value_or(QString())},
                             {QStringLiteral("due"), item.due ? QVariant(*item.due) : QVariant()},
                             {QStringLiteral("opensApprovals"), dashboard::attentionOpensApprovals(item.kind)}});
    }
    m_attention->setRows(std::move(rows));
    // Emitted last, once the members and rows are all replaced, so a handler that reads several
    // properties sees values of one summary.
    Q_EMIT changed();
}

QString DashboardViewModel::phase() const
{
    // The page never waits as a whole: its head and figures show their own placeholders.
    return AsyncState::decide({.hasValue = true, .hasError = m_state->hasError()});
}

QString DashboardViewModel::headPhase() const
{
    // The head keeps no figures from before: a reload shows its skeleton.
    const dashboard::Head head = dashboard::headOf(m_loading, m_overdue, m_pending);
    // The all-clear head counts as a value that is empty, which keeps it apart from the skeleton,
    // passed as no value at all.
    return AsyncState::decide({.hasValue = head != dashboard::Head::Skeleton, .empty = head == dashboard::Head::AllClear});
}

QVariant DashboardViewModel::heroTotal() const { return figure(dashboard::heroTotal(m_overdue, m_pending)); }

bool DashboardViewModel::heroOpensApprovals() const { return dashboard::heroOpensApprovals(m_pending); }

void DashboardViewModel::refresh()
{
    launch("Dashboard not refreshed",
           [](di::Container& container) { return container.notifier(dashboardControllerProvider)->refresh(); });
}
