/*
 * Lists the receivable orders for the dialog and sends the receipt of the selected one. The
 * provider's latest state is kept in m_value, and both the rows and the default selection are
 * taken from it. A press of submit fixes the order's name first, then runs submitNow detached,
 * which hands a repository call to the base class's send.
 */
#include "features/warehouse/presentation/receive_delivery_view_model.h"

#include "core/logging/start_detached.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "features/warehouse/data/receiving_repository.h"
#include "features/warehouse/presentation/stock_detail_content.h"

#include <QPointer>

ReceiveDeliveryViewModel::ReceiveDeliveryViewModel(QObject* parent)
    : ReceivingDialogViewModel(parent),
      m_orders(new AsyncState(this)),
      m_rows(new RowListModel({"name", "title", "subtitle", "amount"}, this))
{
}

void ReceiveDeliveryViewModel::startDialog()
{
    // Watched for the dialog's life only, so each opening reads the orders afresh.
    follow(receivablePurchaseOrdersProvider, [this](const di::AsyncValue<QList<ReceivablePurchaseOrder>>& next) {
        // Stored before relabel, which builds the rows from m_value; takeList also comes first, so
        // the changed signal goes out with the new phase in place.
        m_value = next;
        takeList(next, m_orders);
        relabel();
    });
}

QString ReceiveDeliveryViewModel::selected() const
{
    if (chosen())
        return *chosen();
    // The phase guards first(), which must not be called on an empty list.
    if (phase() == QLatin1String("content"))
        return m_value.value()->first().name;
    return {};
}

void ReceiveDeliveryViewModel::relabel()
{
    QList<QVariantMap> rows;
    if (m_value.hasValue() && !m_value.hasError()) {
        for (const ReceivablePurchaseOrder& order : *m_value.value())
            rows.append(ReceivableOrderRow::of(order, l10n()).toRow());
    }
    m_rows->setRows(std::move(rows));
    Q_EMIT changed();
}

void ReceiveDeliveryViewModel::retry()
{
    act("Orders not read again", [](di::Container& c) { c.invalidate(receivablePurchaseOrdersProvider); });
}

void ReceiveDeliveryViewModel::submit()
{
    const QString order = selected();
    if (order.isEmpty() || busy())
        return;
    // The pointer turns null if the view model is destroyed before the task's body runs; nothing
    // is sent then.
    QPointer<ReceiveDeliveryViewModel> self(this);
    startDetached(category(), "Delivery not received", [self, order]() -> QCoro::Task<void> {
        if (self)
            co_await self->submitNow(order);
    });
}

QCoro::Task<void> ReceiveDeliveryViewModel::submitNow(QString order)
{
    if (order.isEmpty())
        co_return;
    WorkFor<ReceiptResult> receive = [order](di::Container& c) -> QCoro::Task<ReceiptResult> {
        // Read at the press: the repository of the session in effect, with its outbox.
        const std::shared_ptr<ReceivingRepository> repository = c.read(receivingRepositoryProvider);
        // The local shared pointer lives in the coroutine's frame and keeps the repository alive
        // until receive ends.
        auto task = repository->receive(order);
        co_return co_await std::move(task);
    };
    auto sending = send<ReceiptOutcome, ReceiptResult>(std::move(receive));
    co_await std::move(sending);
}
