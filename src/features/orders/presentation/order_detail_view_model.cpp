/*
 * Feeds the order page from three independent reads, the order, its work orders and its delivery
 * notes, and turns their results into texts and rows. followOrder subscribes to the reads of the
 * current name; their callbacks store each value and call rebuild, showJobs or showDeliveries. A
 * change of language runs those three again, and a change of the clock runs the first two. refresh
 * and the retries only invalidate providers, so new values come back through the same callbacks,
 * where settle keeps count of a running refresh.
 */
#include "features/orders/presentation/order_detail_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/logging/log_categories.h"
#include "core/time/clock.h"
#include "features/orders/application/order_detail_controller.h"
#include "features/orders/application/order_design_controller.h"
#include "features/orders/application/order_invoice_actions_controller.h"
#include "features/orders/application/order_installation_controller.h"
#include "features/orders/application/order_warranty_actions_controller.h"
#include "l10n/app_localizations.h"

// The role names given to the two models must match the keys of the maps that orderJobRow and
// orderDeliveryRow build.
OrderDetailViewModel::OrderDetailViewModel(QObject* parent)
    : ViewModel(logSales, parent),
      m_state(new AsyncState(this)),
      m_jobsState(new AsyncState(this)),
      m_deliveriesState(new AsyncState(this)),
      m_jobs(new RowListModel({"name", "title", "statusLabel", "statusIntent", "quantity", "plannedEnd", "late", "path"}, this)),
      m_deliveries(new RowListModel({"name", "status", "date", "total", "lines"}, this))
{
}

void OrderDetailViewModel::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
    // Before started has run the name is only stored; started then calls followOrder itself.
    if (m_started)
        followOrder();
}

void OrderDetailViewModel::started()
{
    m_started = true;
    if (!container())
        return;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        rebuild();
        showJobs();
        showDeliveries();
    });
    // orderDeliveryRow takes no time, so the delivery rows are left alone here.
    follow(clockProvider, [this](const Clock& clock) {
        m_now = clock();
        rebuild();
        showJobs();
    });
    followOrder();
}

void OrderDetailViewModel::followOrder()
{
    m_orderSubscription = {};
    m_jobsSubscription = {};
    m_deliveriesSubscription = {};
    m_order.reset();
    // A refresh begun for the previous name is forgotten, so settle ignores the first results of
    // the new order.
    m_refreshing.clear();
    m_jobsValue = di::AsyncValue<QList<WorkOrder>>::loading();
    m_deliveriesValue = di::AsyncValue<QList<SalesOrderDelivery>>::loading();
    if (!container() || m_name.isEmpty())
        return;
    m_orderSubscription = subscribe(orderDetailProvider(m_name), [this](const di::AsyncValue<SalesOrder>& next) {
        m_state->set(next);
        // Only a value overwrites m_order, so a failed read that carries none leaves the last
        // order for rebuild to show.
        if (next.hasValue())
            m_order = *next.value();
        rebuild();
        settle(Read::Order, next);
    });
    m_jobsSubscription = subscribe(orderWorkOrdersProvider(m_name), [this](const di::AsyncValue<QList<WorkOrder>>& next) {
        m_jobsValue = next;
        m_jobsState->set(next);
        showJobs();
        settle(Read::Jobs, next);
    });
    m_deliveriesSubscription =
        subscribe(orderDeliveriesProvider(m_name), [this](const di::AsyncValue<QList<SalesOrderDelivery>>& next) {
            m_deliveriesValue = next;
            m_deliveriesState->set(next);
            showDeliveries();
            settle(Read::Deliveries, next);
        });
}

void OrderDetailViewModel::rebuild()
{
    // The language and the order can arrive in either sequence; whichever comes second gets past
    // this check.
    if (!m_l10n || !m_order)
        return;
    m_header = OrderHeaderContent::of(*m_order, m_now, *m_l10n);
    m_stockChip = stockReservationChip(m_order->status, *m_l10n);
    Q_EMIT changed();
}

void OrderDetailViewModel::showJobs()
{
    QList<QVariantMap> rows;
    if (m_l10n && m_jobsValue.hasValue()) {
        for (const WorkOrder& order : *m_jobsValue.value())
            rows.append(orderJobRow(order, m_now, *m_l10n));
    }
    // Runs without a language or a value too, which empties the model.
    m_jobs->setRows(std::move(rows));
    const QString phase = blockPhase(m_jobsValue);
    // jobsChanged announces the phase alone; new rows in the same phase reach the page through the
    // model.
    if (phase != m_jobsPhase) {
        m_jobsPhase = phase;
        Q_EMIT jobsChanged();
    }
}

void OrderDetailViewModel::showDeliveries()
{
    QList<QVariantMap> rows;
    if (m_l10n && m_deliveriesValue.hasValue()) {
        for (const SalesOrderDelivery& delivery : *m_deliveriesValue.value())
            rows.append(orderDeliveryRow(delivery, *m_l10n));
    }
    m_deliveries->setRows(std::move(rows));
    const QString phase = blockPhase(m_deliveriesValue);
    if (phase != m_deliveriesPhase) {
        m_deliveriesPhase = phase;
        Q_EMIT deliveriesChanged();
    }
}

template <class T>
void OrderDetailViewModel::settle(Read read, const di::AsyncValue<T>& value)
{
    // A loading value is not a result, so its read stays in the set. erase returns 0 for a read no
    // refresh is waiting for, such as a first load.
    if (value.isLoading() || m_refreshing.erase(read) == 0)
        return;
    // A failure the page shows in an error view needs no notice; one hidden by kept data does.
    if (value.hasError() && value.hasValue() && !m_refreshFailure)
        m_refreshFailure = value.error();
    // If the order and then the jobs fail over kept data and the deliveries succeed last, the set
    // shrinks from 3 to 2, 1 and 0. The first two calls return here, and the third reports once,
    // with the order's error because the first failure is kept.
    if (!m_refreshing.empty() || !m_refreshFailure)
        return;
    // Emptied before the signal, so a handler that starts another refresh does not meet the old
    // failure.
    const std::exception_ptr failure = std::exchange(m_refreshFailure, nullptr);
    Q_EMIT refreshFailed(errorText(failure), AsyncState::kindName(failure));
}

void OrderDetailViewModel::refresh()
{
    const QString name = m_name;
    if (name.isEmpty() || !container())
        return;
    // Filled before the invalidations, so that even a read settling inside act is counted.
    m_refreshing = {Read::Order, Read::Jobs, Read::Deliveries};
    m_refreshFailure = nullptr;
    // In the page's order; each read starts at once (this page watches them all) and none waits
    // for another.
    const bool done = act("Order not read again", [name](di::Container& c) {
        c.invalidate(orderDetailProvider(name));
        c.invalidate(orderWorkOrdersProvider(name));
        c.invalidate(orderDeliveriesProvider(name));
        // These four are not in m_refreshing, so refreshFailed does not speak for them.
        c.invalidate(orderDesignProvider(name));
        c.invalidate(orderInvoiceProvider(name));
        c.invalidate(orderInstallationProvider(name));
        c.invalidate(orderWarrantyProvider(name));
    });
    // Left filled, the set would make a later retry count towards a refresh that did not start
    // properly.
    if (!done)
        m_refreshing.clear();
}

// A retry does not fill m_refreshing, so outside a running refresh its failure raises no
// refreshFailed.
void OrderDetailViewModel::retryOrder()
{
    const QString name = m_name;
    if (!name.isEmpty())
        act("Order not read again", [name](di::Container& c) { c.invalidate(orderDetailProvider(name)); });
}

void OrderDetailViewModel::retryJobs()
{
    const QString name = m_name;
    if (!name.isEmpty())
        act("Work orders not read again", [name](di::Container& c) { c.invalidate(orderWorkOrdersProvider(name)); });
}

void OrderDetailViewModel::retryDeliveries()
{
    const QString name = m_name;
    if (!name.isEmpty())
        act("Deliveries not read again", [name](di::Container& c) { c.invalidate(orderDeliveriesProvider(name)); });
}

