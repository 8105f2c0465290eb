/*
 * Each setter ignores an unchanged value, stores and announces a new one, then calls
 * `selectFirstWhenNone`, so the conditions for an automatic selection may come true in any order.
 * Once a row is selected, only `open` on a wide window changes it.
 */
#include "core/design/widgets/list_selection.h"

bool kit::listBesideDetail(const QSizeF& window) { return window.width() >= 1024 && window.height() >= 600; }

void ListSelection::setWindowSize(const QSizeF& size)
{
    if (size == m_windowSize)
        return;
    // Read before the assignment, because `wide()` is worked out from `m_windowSize` each time.
    const bool wasWide = wide();
    m_windowSize = size;
    Q_EMIT windowSizeChanged();
    if (wide() != wasWide)
        Q_EMIT wideChanged();
    selectFirstWhenNone();
}

void ListSelection::setFirstKey(const QString& key)
{
    if (key == m_firstKey)
        return;
    m_firstKey = key;
    Q_EMIT firstKeyChanged();
    selectFirstWhenNone();
}

void ListSelection::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
    selectFirstWhenNone();
}

bool ListSelection::open(const QString& key)
{
    if (!wide())
        return true;
    if (key != m_selection) {
        m_selection = key;
        Q_EMIT selectionChanged();
    }
    return false;
}

void ListSelection::selectFirstWhenNone()
{
    if (!wide() || !m_shown || !m_selection.isEmpty() || m_firstKey.isEmpty())
        return;
    m_selection = m_firstKey;
    Q_EMIT selectionChanged();
}
