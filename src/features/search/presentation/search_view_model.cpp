/*
 * Backs the search screen: it follows the shared query provider, keeps one subscription to the
 * results of the trimmed query, and turns the latest answer into a phase, a state object and list
 * rows. Text given to setQuery goes to the provider first and comes back through applyQuery, so
 * m_query changes only there. Both a new query and a new answer end in rebuild, which derives
 * everything shown from m_key, m_value and m_l10n.
 */
#include "features/search/presentation/search_view_model.h"

#include "core/logging/log_categories.h"
#include "features/search/presentation/search_results_content.h"
#include "l10n/app_localizations.h"

SearchViewModel::SearchViewModel(QObject* parent)
    : ViewModel(logSearch, parent), m_state(new AsyncState(this)),
      m_rows(new RowListModel({"kind", "title", "subtitle", "chipLabel", "chipIntent", "trailing", "subtitleTrailing",
                               "path", "spaceAfter"},
                              this))
{
}

void SearchViewModel::started()
{
    if (!container())
        return;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        rebuild();
    });
    // Watched for as long as the screen lives: the query goes with the screen.
    follow(searchQueryProvider, [this](const QString& query) { applyQuery(query); });
}

void SearchViewModel::applyQuery(const QString& query)
{
    const QString key = query.trimmed();
    // Compared before the members are overwritten. Going from "bolt" to "bolt " changes m_query
    // but not the key, so queryChanged is emitted while the running search is kept.
    const bool differs = query != m_query || key != m_key;
    m_query = query;
    if (key != m_key || (!key.isEmpty() && !m_results.isOpen())) {
        m_key = key;
        // Closing the previous key's subscription drops it: the answers of its reads go nowhere.
        m_results = di::Subscription();
        m_value.reset();
        if (!key.isEmpty()) {
            // Set before subscribing, so a value delivered during the subscribe call is not
            // overwritten by loading.
            m_value = di::AsyncValue<GlobalSearchResults>::loading();
            m_results = subscribe(globalSearchResultsProvider(key),
                                  [this](const di::AsyncValue<GlobalSearchResults>& value) {
                                      m_value = value;
                                      rebuild();
                                  });
        }
    }
    if (differs)
        Q_EMIT queryChanged();
    rebuild();
}

void SearchViewModel::rebuild()
{
    // Nothing asked before a query; a new query shows the placeholder, not the results of the last.
    AsyncState::Facts facts;
    facts.asked = !m_key.isEmpty() && m_value;
    if (facts.asked) {
        facts = AsyncState::factsOf(*m_value, m_value->hasValue() && m_value->value()->isEmpty());
        // A value still carried while loading counts as absent, so a repeated search shows
        // progress instead of the old list.
        facts.hasValue = m_value->hasValue() && !m_value->isLoading();
    }
    const QString phase = AsyncState::decide(facts);
    QList<QVariantMap> rows;
    if (phase == QLatin1String("content")) {
        // Without localizations the list stays empty; their arrival calls rebuild again and fills
        // it.
        if (m_l10n) {
            for (const SearchResultRow& row : searchResultRows(*m_value->value(), *m_l10n))
                rows.append({{"kind", SearchResultRow::kindName(row.kind)},
                             {"title", row.title},
                             {"subtitle", row.subtitle},
                             {"chipLabel", row.chipLabel},
                             {"chipIntent", row.chipIntent},
                             {"trailing", row.trailing},
                             {"subtitleTrailing", row.subtitleTrailing},
                             {"path", row.path},
                             {"spaceAfter", row.spaceAfter}});
        }
    }
    if (m_value)
        m_state->set(*m_value);
    else
        m_state->apply(false, false, nullptr);
    m_rows->setRows(std::move(rows));
    // The state and rows are already updated here, so only a phase change needs the signal, and
    // its listeners find the new rows in place.
    if (phase == m_phase)
        return;
    m_phase = phase;
    Q_EMIT changed();
}

void SearchViewModel::setQuery(const QString& text)
{
    act("Query not set", [text](di::Container& c) { c.notifier(searchQueryProvider)->set(text); });
}

void SearchViewModel::retry()
{
    if (m_key.isEmpty())
        return;
    // Copied so that the action holds its own key, independent of later changes to m_key.
    const QString key = m_key;
    act("Search not repeated", [key](di::Container& c) { c.invalidate(globalSearchResultsProvider(key)); });
}
