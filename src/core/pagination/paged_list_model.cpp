/*
 * Carries a list's state from its controller to QML: apply takes in rows and flags, and refresh
 * and loadMore start the actions given through setActions, without waiting for them.
 */
#include "core/pagination/paged_list_model.h"

#include "core/api/frappe_exception.h"
#include "core/di/qml_bridge.h"
#include "core/presentation/async_state.h"
#include "core/logging/start_detached.h"

#include <algorithm>

PagedListModel::PagedListModel(QList<QByteArray> roles, QObject* parent)
    : RowListModel(std::move(roles), parent)
{
}

void PagedListModel::refresh()
{
    // The controller puts a failure into the list's state.
    if (m_refresh)
        startDetached(logLists, "List not refreshed", m_refresh);
}

void PagedListModel::loadMore()
{
    // Empty until setActions has run, so an earlier call does nothing.
    if (m_loadMore)
        startDetached(logLists, "Next page not loaded", m_loadMore);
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
    // Must be worked out before setRows, while count() still gives the old size. The size matters
    // because `empty` shares this signal: going from 0 to 3 rows emits it even with equal flags.
    const bool sameState = loading == m_loading && hasValue == m_hasValue && hasError == m_hasError
        && text == m_error && kind == m_errorKind && hasMore == m_hasMore && loadingMore == m_loadingMore
        && rows.size() == count();
    setRows(std::move(rows));
    m_loading = loading;
    m_hasValue = hasValue;
    m_hasError = hasError;
    m_error = text;
    m_errorKind = kind;
    m_hasMore = hasMore;
    m_loadingMore = loadingMore;
    // Emitted last, so handlers read the new rows and flags together.
    if (!sameState)
        Q_EMIT stateChanged();
}
