/*
 * Serves a stack's rows to QML by role name and brings them in line with a new list through row
 * signals instead of a model reset. `sync` first drops the rows whose id is gone, then walks the
 * new list from the front, so that after step i the rows 0 to i agree with it. Ids must be unique
 * within a list, since they alone tell which row is which.
 */
#include "core/navigation/page_list_model.h"

#include <algorithm>

#include <QSet>

QVariant PageListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    // Text keeps a 64-bit id exact; a JavaScript number does so only up to 2^53.
    case PageIdRole: return QString::number(row.id);
    case KindRole: return row.shell ? QStringLiteral("shell") : QStringLiteral("page");
    case ScreenUrlRole: return row.screenUrl;
    case RouteRole: return row.route;
    }
    return {};
}

QHash<int, QByteArray> PageListModel::roleNames() const
{
    return {{PageIdRole, "pageId"}, {KindRole, "kind"}, {ScreenUrlRole, "screenUrl"}, {RouteRole, "route"}};
}

void PageListModel::sync(const QList<Row>& rows)
{
    const int before = count();
    QSet<quint64> wanted;
    for (const Row& row : rows)
        wanted.insert(row.id);
    // Going backwards keeps the indexes still to be visited valid after a removal.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (!wanted.contains(m_rows[i].id)) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    for (int i = 0; i < rows.size(); ++i) {
        int at = -1;
        for (int j = i; j < m_rows.size(); ++j) {
            if (m_rows[j].id == rows[i].id) {
                at = j;
                break;
            }
        }
        if (at < 0) {
            // New pages that follow one another arrive together, so that the view knows which of them
            // is the top one while it makes them.
            int last = i;
            while (last + 1 < rows.size() && std::none_of(m_rows.begin(), m_rows.end(), [&](const Row& kept) {
                       return kept.id == rows[last + 1].id;
                   }))
                ++last;
            // [1, 2] becoming [1, 3, 4, 2] is one insert of rows 1 to 2; the run stops before id
            // 2, which is still there.
            beginInsertRows({}, i, last);
            for (int k = i; k <= last; ++k)
                m_rows.insert(k, rows[k]);
            endInsertRows();
            i = last;
            continue;
        }
        // Rows before i are settled, so `at` is greater than i and the move goes towards the
        // front.
        if (at != i) {
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
        }
        if (m_rows[i].route != rows[i].route || m_rows[i].screenUrl != rows[i].screenUrl) {
            m_rows[i] = rows[i];
            Q_EMIT dataChanged(index(i), index(i));
        }
    }
    if (count() != before)
        Q_EMIT countChanged();
}
