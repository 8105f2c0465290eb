#pragma once
// What the today view shows and does: the dated heading, the figures' state (the placeholder, the
// failure, the all-clear view or the rows), whether the events feed stands above the rows, the pull
// that reads figures and events again, and "Try again", which reads the figures only.

#include "core/api/frappe_exception.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/events/domain/proactive_event.h"
#include "features/today/domain/today_summary.h"

#include <QDateTime>
#include <exception>
#include <memory>
#include <optional>

class AppLocalizations;

// Which of its four forms the today view takes. A read that this view asked for again keeps what
// was shown (the figures read before, or the failure) until its answer; any other read without an
// earlier result shows the placeholder.
struct TodayViewContent {
    enum class View { Loading, Failure, AllClear, Figures };
    View view = View::Loading;
    std::optional<ServerFailure> failure;  // for Failure
    TodaySummary summary;                  // for AllClear and Figures

    // `shownFailure`: the failure on screen when this read began; `reloading`: the read was asked
    // for by a pull or "Try again".
    static TodayViewContent of(const di::AsyncValue<TodaySummary>& figures, const std::exception_ptr& shownFailure,
                               bool reloading, bool hasEvents);
};

class TodayViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    // The state view's phase: "loading", "error", "empty" (all clear) or "content" (the figures).
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(bool hasEvents READ hasEvents NOTIFY changed)
    // The events feed stands above the placeholder and the failure, and above the figures when
    // events wait; never beside the all-clear.
    Q_PROPERTY(bool showsEvents READ showsEvents NOTIFY changed)
    // The failure as the error view reads it: always a server failure, so its headline is the
    // generic one and the message its second line.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorKind READ errorKind NOTIFY changed)
    // While a pull runs: until both the figures and the events have been read again.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // Roles label, value, unit, path, spaceBefore (12 before the approvals when rows stand above).
    Q_PROPERTY(RowListModel* rows READ rows CONSTANT)
public:
    explicit TodayViewModel(QObject* parent = nullptr);

    QString heading() const { return m_heading; }
    QString phase() const { return m_phase; }
    bool hasEvents() const { return m_hasEvents; }
    bool showsEvents() const { return m_showsEvents; }
    QString error() const { return m_error; }
    QString errorKind() const { return m_errorKind; }
    bool refreshing() const { return m_refreshing; }
    RowListModel* rows() const { return m_rows; }

    // Pull-to-refresh, F5 and Ctrl+R: figures and events together.
    Q_INVOKABLE void refresh();
    // "Try again" of the failure view: the figures only, without waiting.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void changed();
    void refreshingChanged();

protected:
    void started() override;

private:
    void rebuild();
    void rereadFigures(di::Container& container);

    di::AsyncValue<TodaySummary> m_figures = di::AsyncValue<TodaySummary>::loading();
    std::exception_ptr m_shownFailure;
    bool m_reloading = false;
    bool m_hasEvents = false;
    bool m_showsEvents = false;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QDateTime m_now;

    QString m_heading;
    QString m_phase = QStringLiteral("loading");
    QString m_error;
    QString m_errorKind;
    bool m_refreshing = false;
    RowListModel* m_rows;
};
