/*
 * Keeps a short list of queries as the notifier's state and mirrors it to the preferences. The
 * provider makes one notifier per scope and takes its first state from stored(); record() and
 * clear() then work on the state and write the result through. With no preferences store the list
 * still works, but lasts no longer than the notifier.
 */
#include "core/search/recent_searches.h"

#include "core/config/config_providers.h"

#include <QTextBoundaryFinder>

namespace {

// "й" typed as two code points still counts as one letter.
int characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // Each successful step ends one grapheme, so an empty text counts 0.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

}  // namespace

RecentSearchesNotifier::RecentSearchesNotifier(QString scope, std::shared_ptr<Preferences> preferences)
    : m_scope(std::move(scope)), m_preferences(std::move(preferences))
{
}

QString RecentSearchesNotifier::key() const { return QStringLiteral("search.recent.") + m_scope; }

QStringList RecentSearchesNotifier::stored() const
{
    if (!m_preferences)
        return {};
    QStringList list = m_preferences->getStringList(key()).value_or(QStringList());
    // An overlong stored list is cut for the reader here; the store itself keeps it until the next
    // write.
    if (list.size() > maxEntries)
        list = list.mid(0, maxEntries);
    return list;
}

void RecentSearchesNotifier::record(const QString& query)
{
    const QString trimmed = query.trimmed();
    if (characterCount(trimmed) < minLength)
        return;
    const QString folded = trimmed.toLower();
    QStringList next{trimmed};
    // With b, a, c as the state, recording A gives A, b, c. The size is tested before each append,
    // so a sixth entry drops off the end.
    for (const QString& entry : state()) {
        if (next.size() >= maxEntries)
            break;
        if (entry.toLower() != folded)
            next.append(entry);
    }
    // Exact comparison: a new spelling of the same search replaces the old one.
    if (next == state())
        return;
    setState(next);
    if (m_preferences)
        m_preferences->setStringList(key(), next);
}

void RecentSearchesNotifier::clear()
{
    if (state().isEmpty())
        return;
    setState(QStringList());
    if (m_preferences)
        m_preferences->remove(key());
}

constinit const di::Family<di::NotifierProvider<RecentSearchesNotifier>, QString> recentSearchesProvider(
    u"recentSearchesProvider",
    [](di::Ref ref, const QString& scope) {
        return std::make_shared<RecentSearchesNotifier>(scope, ref.watch(sharedPreferencesProvider));
    },
    [](RecentSearchesNotifier& notifier, di::Ref) { return notifier.stored(); });
