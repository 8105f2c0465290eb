#include "core/search/recent_searches_binding.h"

#include "core/di/qml_bridge.h"
#include "core/search/recent_searches.h"

#include <QDebug>

void RecentSearches::setScope(const QString& scope)
{
    if (scope == m_scope)
        return;
    m_scope = scope;
    Q_EMIT scopeChanged();
    if (m_complete)
        bind();
}

void RecentSearches::componentComplete()
{
    m_complete = true;
    bind();
}

void RecentSearches::bind()
{
    m_subscription.close();
    di::Container* container = di::containerOf(this);
    if (m_scope.isEmpty() || !container) {
        setEntries({});
        return;
    }
    try {
        m_subscription = container->listen(
            recentSearchesProvider(m_scope), [this](const auto&, const QStringList& next) { setEntries(next); },
            true);
    } catch (const std::exception& e) {
        // No preferences store: the field works, only without history.
        qWarning() << "recent searches unavailable:" << e.what();
        setEntries({});
    }
}

void RecentSearches::record(const QString& query)
{
    if (!m_subscription.isOpen())
        return;
    if (di::Container* container = di::containerOf(this))
        container->notifier(recentSearchesProvider(m_scope))->record(query);
}

void RecentSearches::clear()
{
    if (!m_subscription.isOpen())
        return;
    if (di::Container* container = di::containerOf(this))
        container->notifier(recentSearchesProvider(m_scope))->clear();
}

void RecentSearches::setEntries(const QStringList& entries)
{
    if (entries == m_entries)
        return;
    m_entries = entries;
    Q_EMIT entriesChanged();
}
