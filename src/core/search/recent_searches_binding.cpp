/*
 * Connects a QML element to the history of its current scope through one subscription. Updates
 * arrive through that subscription and end in setEntries(), while record() and clear() go to the
 * notifier and come back the same way. An open subscription is the condition for both.
 */
#include "core/search/recent_searches_binding.h"

#include "core/search/recent_searches.h"

RecentSearches::RecentSearches(QObject* parent) : ViewModel(logSearch, parent) {}

void RecentSearches::setScope(const QString& scope)
{
    if (scope == m_scope)
        return;
    m_scope = scope;
    Q_EMIT scopeChanged();
    // Before started() the scope is just remembered, and started() binds it.
    if (m_complete)
        bind();
}

void RecentSearches::started()
{
    m_complete = true;
    bind();
}

void RecentSearches::bind()
{
    m_subscription.close();
    // Without a preferences store the field works, only without history.
    if (!m_scope.isEmpty())
        m_subscription = subscribe(recentSearchesProvider(m_scope), [this](const QStringList& next) { setEntries(next); });
    // Covers an empty scope and a subscription that did not open: entries of the previous scope
    // must not stay on show.
    if (!m_subscription.isOpen())
        setEntries({});
}

void RecentSearches::record(const QString& query)
{
    if (m_subscription.isOpen())
        act("Search not recorded", [&](di::Container& c) { c.notifier(recentSearchesProvider(m_scope))->record(query); });
}

void RecentSearches::clear()
{
    if (m_subscription.isOpen())
        act("Searches not cleared", [&](di::Container& c) { c.notifier(recentSearchesProvider(m_scope))->clear(); });
}

void RecentSearches::setEntries(const QStringList& entries)
{
    if (entries == m_entries)
        return;
    m_entries = entries;
    Q_EMIT entriesChanged();
}
