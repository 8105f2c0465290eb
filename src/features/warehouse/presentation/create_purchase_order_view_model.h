#pragma once
// The purchase-order dialog: the material requests still to be ordered (read afresh at each opening,
// let go when the dialog closes), the chosen one, an optional supplier, and the order sent through
// the outbox.
//
//   CreatePurchaseOrderViewModel { id: purchase; initialRequest: ""; onFinished: (notice, refresh) => ... }
//   purchase.select(name); purchase.submit(supplierField.text)
//
// The selection is always a loaded row's name: a caller's initial request counts only when a row
// carries it. The request is not cancelled when the dialog closes: it ends on the server, and since
// this view model went with the dialog, its answer brings no notice and no refresh.

#include "core/presentation/async_state.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/warehouse/domain/orderable_material_request.h"

#include <QCoroTask>
#include <memory>
#include <optional>

class AppLocalizations;

class CreatePurchaseOrderViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A material request the caller would like chosen; "" for none.
    Q_PROPERTY(QString initialRequest READ initialRequest WRITE setInitialRequest NOTIFY changed)
    Q_PROPERTY(AsyncState* requests READ requests CONSTANT)
    // "loading", "error", "empty" or "rows".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The requests' rows: name, title, subtitle.
    Q_PROPERTY(RowListModel* rows READ rows CONSTANT)
    // The listed request to order; "" while nothing is listed.
    Q_PROPERTY(QString selected READ selected NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    // The last refusal of the command; "" hides the box.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    explicit CreatePurchaseOrderViewModel(QObject* parent = nullptr);

    QString initialRequest() const { return m_initial; }
    void setInitialRequest(const QString& request);
    AsyncState* requests() const { return m_requests; }
    QString phase() const;
    RowListModel* rows() const { return m_rows; }
    QString selected() const;
    bool busy() const { return m_busy; }
    bool canSubmit() const { return !m_busy && !selected().isEmpty(); }
    QString errorText() const { return m_errorText; }

    // An empty choice is ignored.
    Q_INVOKABLE void select(const QString& name);
    // Reads the requests again after a failed read.
    Q_INVOKABLE void retry();
    // Orders the selected request with the supplier as typed; nothing while a submission runs or
    // without a selection.
    Q_INVOKABLE void submit(const QString& supplier);
    // The same, for callers that wait for the end (tests).
    QCoro::Task<void> submitNow(QString supplier);

Q_SIGNALS:
    void changed();
    // The dialog closes with `notice`; `refresh` asks the page to read its item again.
    void finished(const QString& notice, bool refresh);
    // The command was refused (`message` is the box's text): the dialog stays open with its choice
    // and supplier.
    void failed(const QString& message);

protected:
    void started() override;

private:
    void rebuild();
    QList<OrderableMaterialRequest> loaded() const;
    const AppLocalizations& l10n() const { return *m_l10n; }

    AsyncState* m_requests;
    RowListModel* m_rows;
    di::AsyncValue<QList<OrderableMaterialRequest>> m_value =
        di::AsyncValue<QList<OrderableMaterialRequest>>::loading();
    QString m_initial;
    std::optional<QString> m_chosen;
    bool m_busy = false;
    QString m_errorText;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
