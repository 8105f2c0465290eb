#pragma once
// The capture statistics screen: the chosen period, the state of its read and what the answer shows.
//
//   AdminStatsViewModel { id: stats }
//   stats.phase                 // "loading", "error" or "content"
//   stats.selectDays(7)         // a segment; the period already chosen reads nothing
//   stats.refresh()             // the refresh action, a pull, F5 / Ctrl+R, "Try again"

#include "core/presentation/view_model.h"
#include "features/admin_stats/domain/admin_stats.h"
#include "features/admin_stats/presentation/admin_stats_content.h"

#include <QVariantList>
#include <memory>
#include <optional>

class AppLocalizations;

class AdminStatsViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "loading" for the first read of a period; a re-read keeps the figures ("content") or the
    // error view ("error") until its answer.
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // A read runs behind what is shown (the pull's indicator).
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorKind READ errorKind NOTIFY changed)
    // The chosen period in days, and the periods offered: [{days, label}].
    Q_PROPERTY(int days READ days NOTIFY changed)
    Q_PROPERTY(QVariantList periods READ periods NOTIFY changed)
    // With content: nothing captured (only the empty state), else the banner, figures and summary.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(bool attention READ attention NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString staleMessage READ staleMessage NOTIFY changed)
    Q_PROPERTY(QString goodTitle READ goodTitle NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(qint64 stale READ stale NOTIFY changed)
    Q_PROPERTY(qint64 caught READ caught NOTIFY changed)
    Q_PROPERTY(qint64 handedOver READ handedOver NOTIFY changed)
    Q_PROPERTY(qint64 converted READ converted NOTIFY changed)
    Q_PROPERTY(qint64 dismissed READ dismissed NOTIFY changed)
public:
    explicit AdminStatsViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    bool refreshing() const { return m_refreshing; }
    QString error() const { return m_error; }
    QString errorKind() const { return m_errorKind; }
    int days() const { return m_days; }
    QVariantList periods() const;
    bool empty() const { return m_content.empty; }
    bool attention() const { return m_content.attention; }
    QString heading() const { return m_content.heading; }
    QString staleMessage() const { return m_content.staleMessage; }
    QString goodTitle() const { return m_content.goodTitle; }
    QString summary() const { return m_content.summary; }
    qint64 stale() const { return m_stats.stale; }
    qint64 caught() const { return m_stats.caught; }
    qint64 handedOver() const { return m_stats.handedOver; }
    qint64 converted() const { return m_stats.converted; }
    qint64 dismissed() const { return m_stats.dismissed; }

    Q_INVOKABLE void selectDays(int days);
    Q_INVOKABLE void refresh();
    // Tiles per row of the figure grid for the width it has.
    Q_INVOKABLE int columnsFor(double width) const { return adminStatsGridColumns(width); }

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    void apply(const di::AsyncValue<AdminStats>& value);
    void rebuild();

    QString m_phase = QStringLiteral("loading");
    bool m_refreshing = false;
    bool m_rereading = false;   // a re-read asked for here: an error view stays until its answer
    QString m_error;
    QString m_errorKind;
    int m_days = 30;
    AdminStats m_stats;
    AdminStatsContent m_content;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
