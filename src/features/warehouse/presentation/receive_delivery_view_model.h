#pragma once
// The receive-delivery dialog: the open purchase orders (read afresh at each opening, let go when
// the dialog closes), the chosen one, and its receipt sent through the outbox.
//
//   ReceiveDeliveryViewModel { id: receive; onFinished: (notice, refresh) => ... }
//   receive.select(name); receive.submit()
//
// The request is not cancelled when the dialog closes: it ends on the server, and since this view
// model went with the dialog, its answer brings no notice and no refresh.

#include "core/presentation/async_state.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/warehouse/domain/receivable_purchase_order.h"

#include <QCoroTask>
#include <memory>
#include <optional>

class AppLocalizations;

class ReceiveDeliveryViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AsyncState* orders READ orders CONSTANT)
    // "loading", "error", "empty" or "rows".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The orders' rows: name, title, subtitle, amount.
    Q_PROPERTY(RowListModel* rows READ rows CONSTANT)
    // The chosen order, else the first of a loaded list; "" without one.
    Q_PROPERTY(QString selected READ selected NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    // The last refusal of the command; "" hides the box.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    explicit ReceiveDeliveryViewModel(QObject* parent = nullptr);

    AsyncState* orders() const { return m_orders; }
    QString phase() const;
    RowListModel* rows() const { return m_rows; }
    QString selected() const;
    bool busy() const { return m_busy; }
    bool canSubmit() const { return !m_busy && !selected().isEmpty(); }
    QString errorText() const { return m_errorText; }

    // An empty choice is ignored.
    Q_INVOKABLE void select(const QString& name);
    // Reads the orders again after a failed read.
    Q_INVOKABLE void retry();
    // Receives the selected order; nothing while a submission runs or without a selection.
    Q_INVOKABLE void submit();
    // The same, for callers that wait for the end (tests).
    QCoro::Task<void> submitNow(QString order);

Q_SIGNALS:
    void changed();
    // The dialog closes with `notice`; `refresh` asks the page to read its item again.
    void finished(const QString& notice, bool refresh);
    // The command was refused (`message` is the box's text): the dialog stays open with its choice.
    void failed(const QString& message);

protected:
    void started() override;

private:
    void rebuild();
    const AppLocalizations& l10n() const { return *m_l10n; }

    AsyncState* m_orders;
    RowListModel* m_rows;
    di::AsyncValue<QList<ReceivablePurchaseOrder>> m_value = di::AsyncValue<QList<ReceivablePurchaseOrder>>::loading();
    std::optional<QString> m_chosen;
    bool m_busy = false;
    QString m_errorText;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
