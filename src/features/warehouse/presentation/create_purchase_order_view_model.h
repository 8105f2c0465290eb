#pragma once
// The purchase-order dialog: the material requests still to be ordered (read afresh at each opening,
// let go when the dialog closes), the chosen one, an optional supplier, and the order sent through
// the outbox (ReceivingDialogViewModel).
//
//   CreatePurchaseOrderViewModel { id: purchase; initialRequest: ""; onFinished: (notice, refresh) => ... }
//   purchase.select(name); purchase.submit(supplierField.text)
//
// The selection is always a loaded row's name: a caller's initial request counts only when a row
// carries it.

#include "core/presentation/row_list_model.h"
#include "features/warehouse/domain/orderable_material_request.h"
#include "features/warehouse/presentation/receiving_dialog_view_model.h"

#include <QCoroTask>

class CreatePurchaseOrderViewModel : public ReceivingDialogViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A material request the caller would like chosen; "" for none.
    Q_PROPERTY(QString initialRequest READ initialRequest WRITE setInitialRequest NOTIFY changed)
    Q_PROPERTY(AsyncState* requests READ requests CONSTANT)
    // The requests' rows: name, title, subtitle.
    Q_PROPERTY(RowListModel* rows READ rows CONSTANT)
public:
    explicit CreatePurchaseOrderViewModel(QObject* parent = nullptr);

    QString initialRequest() const { return m_initial; }
    void setInitialRequest(const QString& request);
    AsyncState* requests() const { return m_requests; }
    RowListModel* rows() const { return m_rows; }
    // The listed request to order; "" while nothing is listed.
    QString selected() const override;

    // Reads the requests again after a failed read.
    Q_INVOKABLE void retry();
    // Orders the selected request with the supplier as typed; nothing while a submission runs or
    // without a selection.
    Q_INVOKABLE void submit(const QString& supplier);
    // The same, for callers that wait for the end (tests).
    QCoro::Task<void> submitNow(QString supplier);

protected:
    void startDialog() override;
    void relabel() override;

private:
    QList<OrderableMaterialRequest> loaded() const;

    AsyncState* m_requests;
    RowListModel* m_rows;
    di::AsyncValue<QList<OrderableMaterialRequest>> m_value =
        di::AsyncValue<QList<OrderableMaterialRequest>>::loading();
    QString m_initial;
};
