#pragma once
// The receive-delivery dialog: the open purchase orders (read afresh at each opening, let go when
// the dialog closes), the chosen one, and its receipt sent through the outbox
// (ReceivingDialogViewModel).
//
//   ReceiveDeliveryViewModel { id: receive; onFinished: (notice, refresh) => ... }
//   receive.select(name); receive.submit()

#include "core/presentation/row_list_model.h"
#include "features/warehouse/domain/receivable_purchase_order.h"
#include "features/warehouse/presentation/receiving_dialog_view_model.h"

#include <QCoroTask>

class ReceiveDeliveryViewModel : public ReceivingDialogViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AsyncState* orders READ orders CONSTANT)
    // The orders' rows: name, title, subtitle, amount.
    Q_PROPERTY(RowListModel* rows READ rows CONSTANT)
public:
    explicit ReceiveDeliveryViewModel(QObject* parent = nullptr);

    AsyncState* orders() const { return m_orders; }
    RowListModel* rows() const { return m_rows; }
    // The chosen order, else the first of a loaded list; "" without one.
    QString selected() const override;

    // Reads the orders again after a failed read.
    Q_INVOKABLE void retry();
    // Receives the selected order; nothing while a submission runs or without a selection.
    Q_INVOKABLE void submit();
    // The same, for callers that wait for the end (tests).
    QCoro::Task<void> submitNow(QString order);

protected:
    void startDialog() override;
    void relabel() override;

private:
    AsyncState* m_orders;
    RowListModel* m_rows;
    di::AsyncValue<QList<ReceivablePurchaseOrder>> m_value = di::AsyncValue<QList<ReceivablePurchaseOrder>>::loading();
};
