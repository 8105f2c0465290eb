/*
 * Reads one work order and then its operations through provider subscriptions and turns them into
 * the header map, the subtitle and the operation rows. Both starting the model and changing its
 * name go through startReading(), which drops the former subscriptions and data before binding
 * anew. Delivered values are stored in m_order and m_steps, and rebuild() derives the shown
 * content from them; a new language or clock runs the same rebuild(). Refreshing and retrying only
 * invalidate providers, so new data comes back through the bound callbacks.
 */
#include "features/production/presentation/work_order_detail_view_model.h"

#include "core/logging/log_categories.h"
#include "features/production/application/production_providers.h"
#include "features/production/presentation/work_order_detail_content.h"
#include "l10n/app_localizations.h"

WorkOrderDetailViewModel::WorkOrderDetailViewModel(QObject* parent)
    : ViewModel(logProduction, parent),
      m_state(new AsyncState(this)),
      m_operationsState(new AsyncState(this)),
      m_operations(new RowListModel({"name", "title", "sequenceTag", "statusLabel", "statusIntent", "lines",
                                     "canComplete", "completedQty"},
                                    this))
{
    connect(m_state, &AsyncState::changed, this, &WorkOrderDetailViewModel::phaseChanged);
    connect(m_operationsState, &AsyncState::changed, this, &WorkOrderDetailViewModel::phaseChanged);
    // operationsPhase() depends on whether the list is empty, so a changed row count must raise
    // phaseChanged as well.
    connect(m_operations, &RowListModel::countChanged, this, &WorkOrderDetailViewModel::phaseChanged);
}

void WorkOrderDetailViewModel::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
    // Before started() the name is only stored, and started() then begins the reading itself.
    if (m_started)
        startReading();
}

QString WorkOrderDetailViewModel::subtitle() const
{
    // A failed reload does not reset m_order, so the error is tested beside it.
    return m_order && !m_state->hasError() ? workOrderSubtitle(*m_order) : QString();
}

QString WorkOrderDetailViewModel::salesOrder() const
{
    return m_order ? linkedSalesOrder(*m_order).value_or(QString()) : QString();
}

void WorkOrderDetailViewModel::started()
{
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        rebuild();
    });
    follow(clockProvider, [this](const Clock& clock) {
        m_clock = clock;
        rebuild();
    });
    m_started = true;
    startReading();
    // The subtitle goes with a failure too.
    connect(m_state, &AsyncState::changed, this, &WorkOrderDetailViewModel::contentChanged);
}

void WorkOrderDetailViewModel::startReading()
{
    m_orderReading = {};
    m_operationsReading = {};
    m_order.reset();
    m_steps.clear();
    m_state->apply(true, false, nullptr);
    m_operationsState->apply(true, false, nullptr);
    // With the order and steps just cleared, this empties the header and the rows, so the former
    // work order does not stay under the new name.
    rebuild();
    if (!container() || m_name.isEmpty())
        return;
    // The copy ties the nested operations read to the same name as the order read.
    const QString name = m_name;
    guarded("Work order not read", [this, name] {
        m_orderReading = di::bindAsync(*container(), workOrderDetailProvider(name), m_state, [this, name](const WorkOrder& order) {
            m_order = order;
            rebuild();
            // The operations are read once the work order is known to exist.
            if (!m_operationsReading.isOpen())
                guarded("Operations not read", [this, name] {
                    m_operationsReading = di::bindAsync(*container(), workOrderOperationsProvider(name), m_operationsState,
                                                        [this](const QList<WorkOrderOperation>& steps) {
                                                            m_steps = steps;
                                                            rebuild();
                                                        });
                });
        });
    });
}

void WorkOrderDetailViewModel::rebuild()
{
    // No label can be made without a language; the follow in started() calls again when one
    // arrives.
    if (!m_l10n)
        return;
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    m_header = m_order ? WorkOrderHeaderContent::of(*m_order, now, *m_l10n).toMap() : QVariantMap();
    QList<QVariantMap> rows;
    // The operations are read once the work order is known, so its status is there for them.
    const WorkOrderStatus status = m_order ? m_order->status : WorkOrderStatus();
    for (const WorkOrderOperation& step : std::as_const(m_steps))
        rows.append(OperationCardContent::of(step, status, *m_l10n).toMap());
    m_operations->setRows(std::move(rows));
    Q_EMIT contentChanged();
}

void WorkOrderDetailViewModel::refresh()
{
    const QString name = m_name;
    act("Work order not read again", [name](di::Container& c) {
        // The order's callback does not bind the operations again while their subscription is
        // open, so they are invalidated on their own.
        c.invalidate(workOrderDetailProvider(name));
        c.invalidate(workOrderOperationsProvider(name));
    });
}

void WorkOrderDetailViewModel::retry()
{
    const QString name = m_name;
    // If the first order read failed, the operations were never bound; the order's next value then
    // starts them through the callback in startReading().
    act("Work order not read again", [name](di::Container& c) { c.invalidate(workOrderDetailProvider(name)); });
}

void WorkOrderDetailViewModel::retryOperations()
{
    const QString name = m_name;
    act("Operations not read again", [name](di::Container& c) { c.invalidate(workOrderOperationsProvider(name)); });
}
