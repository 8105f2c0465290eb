/*
 * Remembers the count only when it answers true, so a refused call can still succeed later at the
 * same length.
 */
#include "core/design/widgets/load_more_trigger.h"

bool LoadMoreTrigger::shouldLoadMore(double position, double maxPosition, int count, bool hasMore, bool loadingMore)
{
    if (!hasMore || loadingMore || count <= 0)
        return false;
    if (position < maxPosition - threshold)
        return false;
    if (count == m_askedAtCount)
        return false;
    m_askedAtCount = count;
    return true;
}
