#pragma once
// The order page, at "/orders/:name" and in the orders list's pane: the order looked up by its
// name, its header as texts, its work orders and its delivery notes. Each block keeps what it last
// showed while it reads again and when that read fails; only a block that never had data shows its
// error. A pull that fails for data kept on screen says so once (`refreshFailed`).
//
//   OrderDetailViewModel { id: order; name: root.route.args.name
//                          onRefreshFailed: (error, kind) => AppFeedback.showFailure(error, kind) }
//   DetailScaffold { value: order.state; keepsShownData: true; refreshAction: () => order.refresh() ... }
//   StateView { phase: order.jobsPhase; ... }

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/orders/domain/delivery_note.h"
#include "features/orders/domain/sales_order.h"
#include "features/orders/presentation/order_detail_content.h"
#include "features/orders/presentation/order_stock_reservation.h"
#include "features/production/domain/work_order.h"

#include <QVariant>
#include <memory>
#include <optional>
#include <set>

class AppLocalizations;

class OrderDetailViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The order's name, from the path or the list's selection.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    // The customer once the order has been read, else "".
    Q_PROPERTY(QString customer READ customer NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString statusIntent READ statusIntent NOTIFY changed)
    // undefined in QML when not shown.
    Q_PROPERTY(QVariant paidChip READ paidChip NOTIFY changed)
    Q_PROPERTY(QVariant remainderChip READ remainderChip NOTIFY changed)
    Q_PROPERTY(QString total READ total NOTIFY changed)
    Q_PROPERTY(QVariant transactionDate READ transactionDate NOTIFY changed)
    Q_PROPERTY(QVariant deliveryDate READ deliveryDate NOTIFY changed)
    Q_PROPERTY(bool deliveryLate READ deliveryLate NOTIFY changed)
    Q_PROPERTY(QString delivered READ delivered NOTIFY changed)
    // The block's state view: "loading", "error", "empty" or "content"; the state holds the error.
    Q_PROPERTY(QString jobsPhase READ jobsPhase NOTIFY jobsChanged)
    Q_PROPERTY(AsyncState* jobsState READ jobsState CONSTANT)
    // name, title, statusLabel, statusIntent, quantity, plannedEnd, late, path.
    Q_PROPERTY(RowListModel* jobs READ jobs CONSTANT)
    Q_PROPERTY(QString deliveriesPhase READ deliveriesPhase NOTIFY deliveriesChanged)
    Q_PROPERTY(AsyncState* deliveriesState READ deliveriesState CONSTANT)
    // name, status, date, total, lines.
    Q_PROPERTY(RowListModel* deliveries READ deliveries CONSTANT)
    // The stock reservation card's chip, "" until the order has been read.
    Q_PROPERTY(QString stockChipLabel READ stockChipLabel NOTIFY changed)
    Q_PROPERTY(QString stockChipIntent READ stockChipIntent NOTIFY changed)
public:
    explicit OrderDetailViewModel(QObject* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    AsyncState* state() const { return m_state; }
    QString customer() const { return m_order ? m_order->customer : QString(); }
    QString statusLabel() const { return m_header.statusLabel; }
    QString statusIntent() const { return m_header.statusIntent; }
    QVariant paidChip() const { return optional(m_header.paidChip); }
    QVariant remainderChip() const { return optional(m_header.remainderChip); }
    QString total() const { return m_header.total; }
    QVariant transactionDate() const { return optional(m_header.transactionDate); }
    QVariant deliveryDate() const { return optional(m_header.deliveryDate); }
    bool deliveryLate() const { return m_header.deliveryLate; }
    QString delivered() const { return m_header.delivered; }
    QString jobsPhase() const { return m_jobsPhase; }
    AsyncState* jobsState() const { return m_jobsState; }
    RowListModel* jobs() const { return m_jobs; }
    QString deliveriesPhase() const { return m_deliveriesPhase; }
    AsyncState* deliveriesState() const { return m_deliveriesState; }
    RowListModel* deliveries() const { return m_deliveries; }
    QString stockChipLabel() const { return m_stockChip.label; }
    QString stockChipIntent() const { return m_stockChip.intent; }

    // Pull to refresh, F5: every read of the page again, at once, without waiting for them.
    Q_INVOKABLE void refresh();
    // "Try again" of one block.
    Q_INVOKABLE void retryOrder();
    Q_INVOKABLE void retryJobs();
    Q_INVOKABLE void retryDeliveries();

    // The phase of a block: its data while it has any (also while reading again and after a failed
    // read), else its error, else loading.
    template <class T>
    static QString blockPhase(const di::AsyncValue<QList<T>>& value)
    {
        AsyncState::Facts facts = AsyncState::factsOf(value, value.hasValue() && value.value()->isEmpty());
        facts.keepsShownData = true;
        return AsyncState::decide(facts);
    }

Q_SIGNALS:
    void nameChanged();
    void changed();
    void jobsChanged();
    void deliveriesChanged();
    // A refresh ended with a failed read whose earlier data stays on screen; once per refresh.
    void refreshFailed(const QString& error, const QString& kind);

protected:
    void started() override;

private:
    enum class Read { Order, Jobs, Deliveries };
    void followOrder();
    void rebuild();
    void showJobs();
    void showDeliveries();
    // Counts a read of the running refresh as settled; the last one reports a hidden failure.
    template <class T>
    void settle(Read read, const di::AsyncValue<T>& value);

    QString m_name;
    AsyncState* m_state;
    AsyncState* m_jobsState;
    AsyncState* m_deliveriesState;
    RowListModel* m_jobs;
    RowListModel* m_deliveries;
    QString m_jobsPhase = QStringLiteral("loading");
    QString m_deliveriesPhase = QStringLiteral("loading");
    std::optional<SalesOrder> m_order;
    di::AsyncValue<QList<WorkOrder>> m_jobsValue = di::AsyncValue<QList<WorkOrder>>::loading();
    di::AsyncValue<QList<SalesOrderDelivery>> m_deliveriesValue = di::AsyncValue<QList<SalesOrderDelivery>>::loading();
    OrderHeaderContent m_header;
    StockReservationChip m_stockChip;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QDateTime m_now;
    di::Subscription m_orderSubscription;
    di::Subscription m_jobsSubscription;
    di::Subscription m_deliveriesSubscription;
    std::set<Read> m_refreshing;
    std::exception_ptr m_refreshFailure;
    bool m_started = false;
};
