/*
 * Follows the localizations, the chosen period and the read of the statistics, and folds them into
 * the properties that QML reads, with one signal for all of them. Localizations and figures arrive
 * independently, so each arrival rebuilds the texts from what is stored of the other. The user's
 * actions change no shown property themselves: they go to the container, and their effect comes
 * back through the followed providers.
 */
#include "features/admin_stats/presentation/admin_stats_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/logging/log_categories.h"
#include "core/presentation/async_state.h"
#include "features/admin_stats/application/admin_stats_controller.h"
#include "l10n/app_localizations.h"

AdminStatsViewModel::AdminStatsViewModel(QObject* parent) : ViewModel(logAdminStats, parent) {}

void AdminStatsViewModel::started()
{
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) {
        m_l10n = next;
        rebuild();
        Q_EMIT changed();
    });
    follow(adminStatsDaysProvider, [this](const int& next) {
        // The member starts at 30, so a first value of 30 signals nothing.
        if (next == m_days)
            return;
        m_days = next;
        Q_EMIT changed();
    });
    follow(adminStatsProvider, [this](const di::AsyncValue<AdminStats>& next) { apply(next); });
}

QVariantList AdminStatsViewModel::periods() const
{
    // Labels need the localizations; until they arrive the list is empty, and the signal sent on
    // their arrival makes QML read it again.
    if (!m_l10n)
        return {};
    const auto period = [this](int days, const char* key) {
        return QVariantMap{{QStringLiteral("days"), days}, {QStringLiteral("label"), m_l10n->text(QString::fromLatin1(key))}};
    };
    return {period(7, "adminStatsWeek"), period(30, "adminStatsMonth"), period(90, "adminStatsQuarter")};
}

void AdminStatsViewModel::apply(const di::AsyncValue<AdminStats>& value)
{
    m_refreshing = value.isLoading();
    // "Try again" and the refresh: the error view stays until the answer.
    AsyncState::Facts facts = AsyncState::factsOf(value);
    facts.retrying = m_rereading;
    // Must be read before the next line overwrites it: the decision needs the phase that was shown
    // until now.
    facts.showsError = m_phase == QLatin1String("error");
    m_phase = AsyncState::decide(facts);
    if (value.hasError()) {
        m_error = errorText(value.error());
        m_errorKind = AsyncState::kindName(value.error());
        m_rereading = false;
    } else if (m_phase == QLatin1String("error")) {
        // The retry runs behind the error view.
    } else if (value.hasValue()) {
        // Also while it is read again: the figures stay until the new answer replaces them.
        m_error.clear();
        m_errorKind.clear();
        // A loading value may still carry the earlier figures. They are not taken as an answer, so
        // the re-read flag stays set until a value that is no longer loading arrives.
        if (!value.isLoading()) {
            m_stats = *value.value();
            m_rereading = false;
            rebuild();
        }
    } else {
        // The first read of a period: its figures were never shown.
        m_rereading = false;
    }
    Q_EMIT changed();
}

void AdminStatsViewModel::rebuild()
{
    // Without localizations the content keeps its defaults, which means the empty state. Nothing
    // is lost, as the counters are already stored and the arrival of the localizations calls this
    // again.
    if (m_l10n)
        m_content = AdminStatsContent::of(m_stats, *m_l10n);
}

void AdminStatsViewModel::selectDays(int days)
{
    // The shown period does not change here but when the provider reports the new one.
    act("Period not chosen", [days](di::Container& c) { c.notifier(adminStatsDaysProvider)->selectDays(days); });
}

void AdminStatsViewModel::refresh()
{
    // Set before the invalidation, so that a loading value caused by it already finds the flag in
    // apply().
    m_rereading = true;
    act("Statistics not read again", [](di::Container& c) { c.invalidate(adminStatsProvider); });
}
