#pragma once
// The page of one work order, at "/production/:id" and in the wide production list: the read of the
// work order, then of its operations, and what the header and the operation cards show.
// QML: `WorkOrderDetailViewModel { id: page; name: route.args.id }`.

#include "core/presentation/async_state.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "core/time/clock.h"
#include "features/production/domain/work_order.h"
#include "features/production/domain/work_order_operation.h"

#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class AppLocalizations;

class WorkOrderDetailViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The work order's name, from the route or the list's selection; another name reads that one.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    // Read once the work order is there.
    Q_PROPERTY(AsyncState* operationsState READ operationsState CONSTANT)
    // The page's state view: "error" (also over a work order read before), "content" once the work
    // order is there (a reload keeps it), else "loading".
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    // The operations section's own: the same, and "empty" for a work order without operations.
    Q_PROPERTY(QString operationsPhase READ operationsPhase NOTIFY phaseChanged)
    // WorkOrderHeaderContent: title, statusLabel, statusIntent, progress, quantityText, late, lines.
    Q_PROPERTY(QVariantMap header READ header NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    // The sales order to link to; empty for none.
    Q_PROPERTY(QString salesOrder READ salesOrder NOTIFY contentChanged)
    Q_PROPERTY(double orderQty READ orderQty NOTIFY contentChanged)
    // Roles: name, title, sequenceTag, statusLabel, statusIntent, lines, canComplete, completedQty.
    Q_PROPERTY(RowListModel* operations READ operations CONSTANT)
public:
    explicit WorkOrderDetailViewModel(QObject* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    AsyncState* state() const { return m_state; }
    AsyncState* operationsState() const { return m_operationsState; }
    QString phase() const { return m_state->phase(); }
    QString operationsPhase() const { return m_operationsState->phase(m_operations->isEmpty()); }
    QVariantMap header() const { return m_header; }
    QString subtitle() const;
    QString salesOrder() const;
    double orderQty() const { return m_order ? m_order->qty : 0; }
    RowListModel* operations() const { return m_operations; }

    // Pull to refresh and F5: both reads again.
    Q_INVOKABLE void refresh();
    // "Try again" of the page and of the operations section.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void retryOperations();

Q_SIGNALS:
    void nameChanged();
    void contentChanged();
    void phaseChanged();

protected:
    void started() override;

private:
    void rebuild();
    void startReading();

    QString m_name;
    AsyncState* m_state;
    AsyncState* m_operationsState;
    RowListModel* m_operations;
    QVariantMap m_header;
    std::optional<WorkOrder> m_order;
    QList<WorkOrderOperation> m_steps;
    std::shared_ptr<const AppLocalizations> m_l10n;
    Clock m_clock;
    di::Subscription m_orderReading;
    di::Subscription m_operationsReading;
    bool m_started = false;
};
