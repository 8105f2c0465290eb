#pragma once
// A paged list as QML sees it: a list model of its rows plus the loading, error and paging flags,
// and the two actions the shared list view calls (refresh on pull, loadMore near the end).
//
// A list's view model owns one and ties it to its controller's provider:
//
//   m_rows = new PagedListModel({"title", "statusLabel", "intent"}, this);
//   bindPagedList(*container, leadsControllerProvider, m_rows, [](const Lead& lead) {
//       return QVariantMap{{"title", lead.title}, {"statusLabel", ...}, {"intent", ...}};
//   });
//
// Appending a page inserts rows at the end and replacing one row changes only that row, so the
// view keeps its scroll position; anything else resets the model.

#include "core/di/container.h"
#include "core/pagination/paged_list_controller.h"
#include "core/presentation/row_list_model.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include <functional>

class PagedListModel : public RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a list's view model")
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(QString errorKind READ errorKind NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY stateChanged)
public:
    // `roles` are the names the row delegates read (model.title ...), in the order of their roles.
    explicit PagedListModel(QList<QByteArray> roles, QObject* parent = nullptr);

    using Action = std::function<QCoro::Task<void>()>;

    bool loading() const { return m_loading; }
    bool hasValue() const { return m_hasValue; }
    bool hasError() const { return m_hasError; }
    QString error() const { return m_error; }
    // As AsyncState::errorKind: "network", "permission", "notFound", ... or "other".
    QString errorKind() const { return m_errorKind; }
    bool hasMore() const { return m_hasMore; }
    bool loadingMore() const { return m_loadingMore; }
    bool empty() const { return isEmpty(); }

    // Start the controller's action; a failure is already shown by the list's state (a failed
    // further page ends the list), so it goes no further than here.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadMore();

    // --- wiring, used by bindPagedList -------------------------------------------------------
    void setActions(Action refresh, Action loadMore);
    void apply(bool loading, bool hasValue, const std::exception_ptr& error, QList<QVariantMap> rows, bool hasMore,
               bool loadingMore);
    void keep(di::Subscription subscription) { m_subscription = std::move(subscription); }

Q_SIGNALS:
    void stateChanged();

private:
    Action m_refresh;
    Action m_loadMore;
    di::Subscription m_subscription;
    bool m_loading = true;
    bool m_hasValue = false;
    bool m_hasError = false;
    QString m_error;
    QString m_errorKind;
    bool m_hasMore = false;
    bool m_loadingMore = false;
};

namespace pagination_detail {

template <class P>
QCoro::Task<void> refreshOf(QPointer<di::Container> container, const P* provider)
{
    if (!container)
        co_return;
    auto controller = container->notifier(*provider);  // held until the page is in
    co_await controller->refresh();
}

template <class P>
QCoro::Task<void> loadMoreOf(QPointer<di::Container> container, const P* provider)
{
    if (!container)
        co_return;
    auto controller = container->notifier(*provider);
    co_await controller->loadMore();
}

}  // namespace pagination_detail

// Mirrors a paged list provider into `model` (rows made by `toRow`) and routes the model's actions
// to the provider's current controller (a rebuilt list has a new one). The model keeps the
// provider alive while it exists.
template <class P, class ToRow>
void bindPagedList(di::Container& container, const P& provider, PagedListModel* model, ToRow toRow)
{
    QPointer<di::Container> guard(&container);
    const P* p = &provider;
    model->setActions([guard, p] { return pagination_detail::refreshOf(guard, p); },
                      [guard, p] { return pagination_detail::loadMoreOf(guard, p); });
    model->keep(container.listen(
        provider,
        [model, toRow](const auto&, const auto& next) {
            QList<QVariantMap> rows;
            bool hasMore = false;
            bool loadingMore = false;
            if (next.hasValue()) {
                const auto& list = *next.value();
                rows.reserve(list.items.size());
                for (const auto& item : list.items)
                    rows.append(toRow(item));
                hasMore = list.hasMore;
                loadingMore = list.isLoadingMore;
            }
            model->apply(next.isLoading(), next.hasValue(), next.hasError() ? next.error() : nullptr,
                         std::move(rows), hasMore, loadingMore);
        },
        true));
}
