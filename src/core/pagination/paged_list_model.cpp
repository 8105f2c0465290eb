#include "core/pagination/paged_list_model.h"

#include "core/api/frappe_exception.h"
#include "core/di/qml_bridge.h"

#include <algorithm>

namespace {

// Runs a list action that nobody awaits; nothing may escape it.
QCoro::Task<void> runDetached(PagedListModel::Action action)
{
    try {
        co_await action();
    } catch (...) {
        // The controller has already put the failure into the list's state.
    }
}

}  // namespace

PagedListModel::PagedListModel(QList<QByteArray> roles, QObject* parent)
    : QAbstractListModel(parent), m_roles(std::move(roles))
{
}

int PagedListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PagedListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int i = role - Qt::UserRole;
    if (i < 0 || i >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(QString::fromUtf8(m_roles.at(i)));
}

QHash<int, QByteArray> PagedListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles.at(i));
    return names;
}

void PagedListModel::refresh()
{
    if (m_refresh)
        runDetached(m_refresh);
}

void PagedListModel::loadMore()
{
    if (m_loadMore)
        runDetached(m_loadMore);
}

void PagedListModel::setActions(Action refresh, Action loadMore)
{
    m_refresh = std::move(refresh);
    m_loadMore = std::move(loadMore);
}

void PagedListModel::apply(bool loading, bool hasValue, const std::exception_ptr& error, QList<QVariantMap> rows,
                           bool hasMore, bool loadingMore)
{
    const bool hasError = error != nullptr;
    const QString text = hasError ? errorText(error) : QString();
    const QString kind = hasError ? AsyncState::kindName(error) : QString();
    const bool sameState = loading == m_loading && hasValue == m_hasValue && hasError == m_hasError
        && text == m_error && kind == m_errorKind && hasMore == m_hasMore && loadingMore == m_loadingMore
        && rows.size() == m_rows.size();
    setRows(std::move(rows));
    m_loading = loading;
    m_hasValue = hasValue;
    m_hasError = hasError;
    m_error = text;
    m_errorKind = kind;
    m_hasMore = hasMore;
    m_loadingMore = loadingMore;
    if (!sameState)
        Q_EMIT stateChanged();
}

void PagedListModel::setRows(QList<QVariantMap> rows)
{
    const qsizetype oldSize = m_rows.size();
    const qsizetype newSize = rows.size();
    qsizetype prefix = 0;
    while (prefix < std::min(oldSize, newSize) && m_rows.at(prefix) == rows.at(prefix))
        ++prefix;

    if (prefix == oldSize && newSize == oldSize)
        return;
    if (prefix == oldSize) {
        // A page appended below: the rows above stay, and so does the reader's place.
        beginInsertRows(QModelIndex(), int(oldSize), int(newSize - 1));
        m_rows = std::move(rows);
        endInsertRows();
        return;
    }
    if (newSize == oldSize) {
        // Rows replaced in place (a read notification, a decided approval).
        QList<int> changed;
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
}
