/*
 * Reduces the reading of the prompt figures to a phase and ready-made texts for the card.
 * started() follows the language and the figures, and both callbacks store what they get and end
 * in rebuild(). That method compares the new content with the one shown and informs QML only on a
 * difference. retry() invalidates the figures' provider, and the new reading arrives by the same
 * path.
 */
#include "features/ai_settings/presentation/prompt_breakdown_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/format/formatting.h"
#include "core/logging/log_categories.h"
#include "features/ai_settings/data/ai_settings_repository.h"
#include "l10n/app_localizations.h"

QString PromptBreakdownContent::displayLabel(const TokenBreakdownItem& item, const AppLocalizations& l10n)
{
    if (!item.label.isEmpty())
        return item.label;
    // An empty key means the id has no label of its own in the translations, so the raw id is
    // shown next.
    if (const QString key = promptItemLabelKey(item.id); !key.isEmpty())
        return l10n.text(key);
    return item.id.isEmpty() ? l10n.text(QStringLiteral("promptItemOther")) : item.id;
}

PromptBreakdownContent PromptBreakdownContent::of(const di::AsyncValue<PromptBreakdownReport>& state,
                                                  const AppLocalizations& l10n)
{
    PromptBreakdownContent c;
    // hasValue() is tested first, so value() is dereferenced only when there is one.
    c.phase = AsyncState::decide(AsyncState::factsOf(state, state.hasValue() && state.value()->isEmpty()));
    if (c.phase == QLatin1String("error"))
        c.errorText = ::errorText(state.error());
    // Outside "content" the remaining fields keep their defaults, so rows and texts from an
    // earlier reading disappear from the card. The dereference below relies on this return.
    if (c.phase != QLatin1String("content"))
        return c;
    const PromptBreakdownReport& report = *state.value();
    const auto tokensText = [&](qint64 n) {
        return l10n.format(QStringLiteral("promptTokens"), {{QStringLiteral("count"), formatTokenCount(n)}});
    };
    if (report.lastPrompt && !report.lastPrompt->items.isEmpty()) {
        const LastPromptBreakdown& last = *report.lastPrompt;
        c.showsBreakdown = true;
        c.totalText = tokensText(last.totalTokens);
        // Rows are matched by id: without a heaviest item no row is marked, and items sharing its
        // id would all be.
        const std::optional<QString> heaviest = last.heaviestItemId();
        for (const TokenBreakdownItem& item : last.items)
            c.rows.append({displayLabel(item, l10n), formatTokenCount(item.tokens), heaviest && *heaviest == item.id});
    }
    // A week without turns hides the whole block instead of showing shares of zero.
    if (report.weeklySummary && report.weeklySummary->totalTurns > 0) {
        const WeeklyUsageSummary& week = *report.weeklySummary;
        c.showsWeekly = true;
        c.totalTurns = formatTokenCount(week.totalTurns);
        const auto share = [&](qint64 turns, qint64 percent) {
            return l10n.format(QStringLiteral("promptTurnsShare"),
                               {{QStringLiteral("count"), formatTokenCount(turns)}, {QStringLiteral("percent"), QString::number(percent)}});
        };
        c.primaryTurns = share(week.primaryModelTurns, week.primaryRatePercent());
        c.reserveTurns = share(week.reserveTurns, week.reserveRatePercent());
        // Shares its text key with the durations of the assistant check card, so rewording that
        // key changes both cards.
        c.averageDuration = l10n.format(QStringLiteral("assistantCheckDuration"),
                                        {{QStringLiteral("seconds"),
                                          formatting::fixedDecimal(week.avgDurationSeconds, l10n.localeName(), 1)}});
    }
    return c;
}

// These role names must match the keys of the row maps in rebuild().
PromptBreakdownViewModel::PromptBreakdownViewModel(QObject* parent)
    : ViewModel(logSettings, parent), m_rows(new RowListModel({"label", "tokens", "heaviest"}, this))
{
}

void PromptBreakdownViewModel::started()
{
    // The two can report in either order. Figures that come before the language are kept in
    // m_state, and rebuild() shows them once m_l10n is set.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) {
        m_l10n = next;
        rebuild();
    });
    follow(aiPromptBreakdownProvider, [this](const di::AsyncValue<PromptBreakdownReport>& next) {
        m_state = next;
        rebuild();
    });
}

void PromptBreakdownViewModel::rebuild()
{
    if (!m_l10n)
        return;
    PromptBreakdownContent next = PromptBreakdownContent::of(m_state, *m_l10n);
    if (next == m_content)
        return;
    // Rows are refilled before changed() goes out, so the list and the texts read on that signal
    // belong to the same reading.
    m_content = std::move(next);
    QList<QVariantMap> rows;
    for (const auto& row : m_content.rows)
        rows.append(QVariantMap{{QStringLiteral("label"), row.label},
                                {QStringLiteral("tokens"), row.tokens},
                                {QStringLiteral("heaviest"), row.heaviest}});
    m_rows->setRows(std::move(rows));
    Q_EMIT changed();
}

void PromptBreakdownViewModel::retry()
{
    // m_state is left alone here; the card changes only when the followed provider reports a new
    // state.
    act("Prompt figures not read again", [](di::Container& c) { c.invalidate(aiPromptBreakdownProvider); });
}
