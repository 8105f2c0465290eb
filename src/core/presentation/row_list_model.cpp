/*
 * Serves rows held as maps to QML views, and tells the views as little as it can when the rows are
 * replaced. A role's number is Qt::UserRole plus its place in m_roles, and data and roleNames must
 * agree on that. setRows compares old and new rows, then inserts, signals single rows or resets.
 */
#include "core/presentation/row_list_model.h"

RowListModel::RowListModel(QList<QByteArray> roles, QObject* parent)
    : QAbstractListModel(parent), m_roles(std::move(roles))
{
}

int RowListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RowListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // Built-in roles such as Qt::DisplayRole lie below Qt::UserRole, so they turn negative here
    // and yield nothing.
    const int i = role - Qt::UserRole;
    if (i < 0 || i >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(QString::fromUtf8(m_roles.at(i)));
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles.at(i));
    return names;
}

void RowListModel::setRows(QList<QVariantMap> rows)
{
    const qsizetype oldSize = m_rows.size();
    const qsizetype newSize = rows.size();
    // Counts the leading rows that are equal. From [a, b] to [a, b, c] it is 2, so row 2 is
    // inserted; from [a, b, c] to [a, x, c] it is 1, and only row 1 is signalled; from [a, b] to
    // [a] it is 1 and the lengths differ, so the model resets.
    qsizetype prefix = 0;
    while (prefix < std::min(oldSize, newSize) && m_rows.at(prefix) == rows.at(prefix))
        ++prefix;

    if (prefix == oldSize && newSize == oldSize)
        return;
    if (prefix == oldSize) {
        // Rows appended below: the rows above stay, and so does the reader's place.
        beginInsertRows(QModelIndex(), int(oldSize), int(newSize - 1));
        m_rows = std::move(rows);
        endInsertRows();
        Q_EMIT countChanged();
        return;
    }
    if (newSize == oldSize) {
        // Rows replaced in place (a read notification, a decided approval, a new highlight).
        QList<int> changed;
        // Compared before the move below, which discards the old rows; the signals wait until
        // after it, so that views read the new values.
        for (qsizetype i = prefix; i < newSize; ++i) {
            if (!(m_rows.at(i) == rows.at(i)))
                changed.append(int(i));
        }
        m_rows = std::move(rows);
        for (int i : changed)
            Q_EMIT dataChanged(index(i), index(i));
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
}
