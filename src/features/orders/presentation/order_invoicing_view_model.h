#pragma once
// The order page's invoice section: the order's newest live invoice (number, total, date and
// whether it is issued or paid) and the button that has the server draft one. The invoice is read
// on every visit; it stays on screen while it is read again. Issuing shows that it runs, says what
// the server refused, or names the new invoice in the language active when the button was pressed.
//
//   OrderInvoicingViewModel { id: invoicing; orderName: root.orderName }
//   StateView { phase: invoicing.phase ... }
//   AppButton { visible: invoicing.body === "issue"; busy: invoicing.busy; onClicked: invoicing.issue() }

#include "features/orders/domain/order_invoice.h"
#include "features/orders/domain/sales_order.h"
#include "features/orders/presentation/order_invoicing_content.h"
#include "features/orders/presentation/order_section_view_model.h"

#include <optional>

class OrderInvoicingViewModel : public OrderSectionViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString statusIntent READ statusIntent NOTIFY changed)
    // "invoice", "draftOrder", "issue" or "nothingShipped".
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString number READ number NOTIFY changed)
    Q_PROPERTY(QString total READ total NOTIFY changed)
    // "" without a posting date.
    Q_PROPERTY(QString date READ date NOTIFY changed)
    // The note in place of the button; "" when none shows.
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY actionChanged)
    // The notices above the body; "" when not shown.
    Q_PROPERTY(QString error READ error NOTIFY actionChanged)
    Q_PROPERTY(QString success READ success NOTIFY actionChanged)
public:
    explicit OrderInvoicingViewModel(QObject* parent = nullptr);

    QString statusLabel() const { return m_content.statusLabel; }
    QString statusIntent() const { return m_content.statusIntent; }
    QString body() const { return m_content.body; }
    QString number() const { return m_content.number; }
    QString total() const { return m_content.total; }
    QString date() const { return m_content.date; }
    QString note() const { return m_content.note; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QString success() const { return m_success; }

    // "Issue invoice": one draft at a time; a press clears both notices first.
    Q_INVOKABLE void issue();

Q_SIGNALS:
    void changed();
    void actionChanged();

protected:
    void followOrder() override;
    void rebuild() override;

private:
    std::optional<SalesOrder> m_order;
    di::AsyncValue<OrderInvoice> m_invoice = di::AsyncValue<OrderInvoice>::loading();
    OrderInvoicingContent m_content;
    bool m_busy = false;
    QString m_error;
    QString m_success;
};
