#pragma once
// What the home screen shows: the summary's state (loading keeps the figures read before, an error
// replaces the body), the head, the attention cards, the six figures, the workload bar and the
// bell's badge; and the refresh that the pull and "Try again" run.
//
//   DashboardViewModel { id: home }
//   KpiTile { value: home.figures["overdue_tasks"]; loading: home.loading }

#include "core/presentation/async_state.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/dashboard/domain/dashboard_summary.h"

#include <QVariant>
#include <QVariantMap>
#include <optional>

class DashboardViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The page's state view phase: "error" when the summary failed, else "content" (the blocks show
    // their own skeletons while it loads).
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The head's state view phase: "loading" (the skeleton), "empty" (all clear) or "content" (the hero).
    Q_PROPERTY(QString headPhase READ headPhase NOTIFY changed)
    // Integers, or null where the summary has no figure (a dash on screen).
    Q_PROPERTY(QVariant overdue READ overdue NOTIFY changed)
    Q_PROPERTY(QVariant pending READ pending NOTIFY changed)
    Q_PROPERTY(QVariant heroTotal READ heroTotal NOTIFY changed)
    Q_PROPERTY(bool heroOpensApprovals READ heroOpensApprovals NOTIFY changed)
    // Counter key -> integer; a key without a figure is absent (undefined in QML).
    Q_PROPERTY(QVariantMap figures READ figures NOTIFY changed)
    // Roles kind ("overdueTask", "pendingAction"), title, subtitle, due (a date-time or null),
    // opensApprovals. Empty while loading.
    Q_PROPERTY(RowListModel* attention READ attention CONSTANT)
    Q_PROPERTY(bool workloadShown READ workloadShown NOTIFY changed)
    Q_PROPERTY(double workloadFraction READ workloadFraction NOTIFY changed)
    Q_PROPERTY(int workloadOpen READ workloadOpen NOTIFY changed)
    Q_PROPERTY(int workloadOverdue READ workloadOverdue NOTIFY changed)
    // Empty: the bare bell.
    Q_PROPERTY(QString badge READ badge NOTIFY badgeChanged)
public:
    explicit DashboardViewModel(QObject* parent = nullptr);

    AsyncState* state() const { return m_state; }
    bool loading() const { return m_loading; }
    QString phase() const;
    QString headPhase() const;
    QVariant overdue() const { return figure(m_overdue); }
    QVariant pending() const { return figure(m_pending); }
    QVariant heroTotal() const;
    bool heroOpensApprovals() const;
    QVariantMap figures() const { return m_figures; }
    RowListModel* attention() const { return m_attention; }
    bool workloadShown() const { return m_workload.has_value(); }
    double workloadFraction() const { return m_workload.value_or(0.0); }
    int workloadOpen() const { return int(m_open.value_or(0)); }
    int workloadOverdue() const { return int(m_overdue.value_or(0)); }
    QString badge() const { return m_badge; }

    // Reads the summary again (loading first); what it ends in shows through `state`.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();
    void badgeChanged();

protected:
    void started() override;

private:
    static QVariant figure(std::optional<qint64> value) { return value ? QVariant(*value) : QVariant(); }
    void show(const di::AsyncValue<DashboardSummary>& value);

    AsyncState* m_state;
    RowListModel* m_attention;
    bool m_loading = true;
    std::optional<qint64> m_overdue;
    std::optional<qint64> m_pending;
    std::optional<qint64> m_open;
    std::optional<double> m_workload;
    QVariantMap m_figures;
    QString m_badge;
};
