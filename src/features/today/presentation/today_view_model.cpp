/*
 * Combines the figures, the events, the language and the clock into the properties and rows that
 * the today view binds to. The handlers set up in started() store what they receive and call
 * rebuild(), which has TodayViewContent::of choose the form and then publishes the result. Rereads
 * go through rereadFigures(), whose m_reloading flag keeps the earlier content in place until the
 * answer comes. The failure last shown is kept apart in m_shownFailure, because a new loading
 * state need not carry it.
 */
#include "features/today/presentation/today_view_model.h"

#include "core/design/widgets/kit_rules.h"
#include "core/logging/log_categories.h"
#include "core/time/clock.h"
#include "features/today/application/today_events.h"
#include "features/today/application/today_view_rules.h"
#include "features/today/data/today_repository.h"
#include "l10n/app_localizations.h"


TodayViewContent TodayViewContent::of(const di::AsyncValue<TodaySummary>& figures,
                                      const std::exception_ptr& shownFailure, bool reloading, bool hasEvents)
{
    TodayViewContent c;
    // A read the user asked for keeps the figures on hand, or the failure shown, until its answer;
    // any other (one under a new session) shows the placeholder.
    AsyncState::Facts facts = AsyncState::factsOf(figures);
    // Figures left from before count during a load only if `reloading` is set; otherwise they are
    // treated as absent.
    facts.hasValue = figures.hasValue() && (!figures.isLoading() || reloading);
    // The hasValue test must stay first, since it guards the dereference of figures.value().
    facts.empty = facts.hasValue && todayAllClear(*figures.value(), hasEvents);
    facts.retrying = reloading;
    facts.showsError = shownFailure != nullptr;
    const QString phase = AsyncState::decide(facts);
    if (phase == QLatin1String("error")) {
        c.view = View::Failure;
        // The figures' own error comes first; during a retry they may have none, and then the
        // failure already on screen is used.
        c.failure = todayFailureOf(figures.hasError() ? figures.error() : shownFailure);
    } else if (phase != QLatin1String("loading")) {
        // Relies on decide() giving nothing but "error" or "loading" when facts.hasValue is false;
        // any other phase would dereference a missing value here.
        c.summary = *figures.value();
        c.view = phase == QLatin1String("empty") ? View::AllClear : View::Figures;
    }
    return c;
}

namespace {

// The connection's failures carry their English default wording; the view says it in the language
// of the screen.
QString inActiveLanguage(const QString& message, const AppLocalizations& l10n)
{
    // Looked up once and kept, as the comparison is with the English wording whatever the screen's
    // language.
    static const auto english = lookupAppLocalizations(QStringLiteral("en"));
    for (const char* kind : {"network", "permission", "notFound"}) {
        const QString key = kit::errorContent(QString::fromLatin1(kind)).titleKey;
        // Only an exact match is translated, so a message in the server's own words passes through
        // unchanged.
        if (message == english->text(key))
            return l10n.text(key);
    }
    return message;
}

}  // namespace

TodayViewModel::TodayViewModel(QObject* parent)
    : ViewModel(logToday, parent), m_rows(new RowListModel({"label", "value", "unit", "path", "spaceBefore"}, this))
{
}

void TodayViewModel::started()
{
    if (!container())
        return;
    // Read once per build of the view, as the heading's day.
    guarded("Clock not read", [this] { m_now = container()->read(clockProvider)(); });
    // Until this handler has stored the texts, rebuild() returns at once. The other handlers still
    // store their state, so the first rebuild with texts uses what has arrived by then.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        rebuild();
    });
    follow(todayEventsProvider, [this](const di::AsyncValue<QList<ProactiveEvent>>& events) {
        m_hasEvents = todayHasEvents(events);
        rebuild();
    });
    follow(todaySummaryProvider, [this](const di::AsyncValue<TodaySummary>& figures) {
        m_figures = figures;
        // A loading state leaves the flag set, so it lasts from rereadFigures() to the answer,
        // whether that is data or an error.
        if (!figures.isLoading())
            m_reloading = false;
        // Loading without an error touches nothing here, which keeps the old failure available to
        // TodayViewContent::of during a retry; an answer without an error clears it.
        if (figures.hasError())
            m_shownFailure = figures.error();
        else if (!figures.isLoading())
            m_shownFailure = nullptr;
        rebuild();
    });
}

void TodayViewModel::rebuild()
{
    if (!m_l10n)
        return;
    const TodayViewContent content = TodayViewContent::of(m_figures, m_shownFailure, m_reloading, m_hasEvents);
    QString phase;
    QString error;
    QString errorKind;
    QList<QVariantMap> rows;
    switch (content.view) {
    case TodayViewContent::View::Loading: phase = QStringLiteral("loading"); break;
    case TodayViewContent::View::Failure:
        phase = QStringLiteral("error");
        error = inActiveLanguage(content.failure->message(), *m_l10n);
        errorKind = QStringLiteral("server");
        break;
    case TodayViewContent::View::AllClear: phase = QStringLiteral("empty"); break;
    case TodayViewContent::View::Figures: {
        phase = QStringLiteral("content");
        const QList<TodayRow> found = todayRows(content.summary, *m_l10n);
        bool firstGroup = false;
        for (const TodayRow& row : found) {
            // Needs todayRows to list group 1 before group 2. Overdue and approvals together give
            // spacings 0 and 12; approvals alone give 0. A second row in group 2 would get 12 as
            // well.
            firstGroup = firstGroup || row.group == 1;
            rows.append({{"label", row.label}, {"value", row.value}, {"unit", row.unit.value_or(QString())},
                         {"path", row.path}, {"spaceBefore", row.group == 2 && firstGroup ? 12 : 0}});
        }
        break;
    }
    }
    // Set before the comparison below, which does not look at rows: a count going from 3 to 4
    // within the same phase reaches the view through the model, without changed().
    m_rows->setRows(std::move(rows));
    const QString heading = m_now.isValid() ? todayHeading(m_now, *m_l10n) : QString();
    const bool showsEvents = phase == QLatin1String("loading") || phase == QLatin1String("error")
                             || (phase == QLatin1String("content") && m_hasEvents);
    // Events arriving while the figures stay as they are change what shows too.
    if (phase == m_phase && heading == m_heading && error == m_error && errorKind == m_errorKind
        && showsEvents == m_showsEvents)
        return;
    // The fields are stored before changed() is emitted, because bindings call the getters in
    // response and must find the new values.
    m_phase = phase;
    m_showsEvents = showsEvents;
    m_heading = heading;
    m_error = error;
    m_errorKind = errorKind;
    Q_EMIT changed();
}

void TodayViewModel::rereadFigures(di::Container& container)
{
    // Set before refresh(): a loading state handled with the flag still false would replace the
    // figures on hand with the placeholder.
    m_reloading = true;
    container.refresh(todaySummaryProvider);
}

void TodayViewModel::retry()
{
    act("Figures not read again", [this](di::Container& c) { rereadFigures(c); });
}

void TodayViewModel::refresh()
{
    // The reads may outlast this view model, so the work holds it weakly and tests it before use.
    QPointer<TodayViewModel> self(this);
    auto work = [self](di::Container& c) -> QCoro::Task<void> {
        // Both reads start now and run together; the pull ends when both have, whatever came of them.
        auto events = refreshTodayEvents(c);
        if (self)
            self->rereadFigures(c);
        // The error is dropped here because the handler on todaySummaryProvider shows it. Letting
        // it out would also skip the wait for the events below.
        try {
            co_await c.future(todaySummaryProvider);
        } catch (...) {
        }
        co_await std::move(events);
    };
    launchAction("Today not read again", m_refreshing, [this] { Q_EMIT refreshingChanged(); }, std::move(work));
}
