#pragma once
// The design card of the order page: where the order's design stands (chip, designer, due date),
// and the form that puts a designer on it with a drawing due date. The read is released once the
// card is gone; the page's refresh reads it again, and the card keeps showing while it does.
//
//   OrderDesignViewModel { id: design; orderName: root.orderName }
//   StateView { phase: design.phase ... }

#include "features/orders/domain/order_design.h"
#include "features/orders/presentation/order_design_content.h"
#include "features/orders/presentation/staff_assignment_view_model.h"

#include <QDateTime>
#include <QVariant>
#include <optional>

class OrderDesignViewModel : public StaffAssignmentViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString orderName READ orderName WRITE setOrderName NOTIFY orderNameChanged)
    // "loading" (the first read), "error" or "content".
    Q_PROPERTY(QString phase READ phase NOTIFY designChanged)
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    // "notAssigned", "assigned" or "delivered".
    Q_PROPERTY(QString status READ status NOTIFY designChanged)
    Q_PROPERTY(QString chipLabel READ chipLabel NOTIFY designChanged)
    Q_PROPERTY(QString chipIntent READ chipIntent NOTIFY designChanged)
    // undefined in QML when not shown.
    Q_PROPERTY(QVariant designerRow READ designerRow NOTIFY designChanged)
    Q_PROPERTY(QVariant dueDateRow READ dueDateRow NOTIFY designChanged)
    Q_PROPERTY(bool late READ late NOTIFY designChanged)
public:
    explicit OrderDesignViewModel(QObject* parent = nullptr);

    QString orderName() const { return m_orderName; }
    void setOrderName(const QString& name);
    QString phase() const { return m_phase; }
    AsyncState* state() const { return m_state; }
    QString status() const { return m_content.status; }
    QString chipLabel() const { return m_content.chipLabel; }
    QString chipIntent() const { return m_content.chipIntent; }
    QVariant designerRow() const { return optional(m_content.designerRow); }
    QVariant dueDateRow() const { return optional(m_content.dueDateRow); }
    bool late() const { return m_content.late; }

    // "Try again" of the error view: the design read again.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void orderNameChanged();
    void designChanged();

protected:
    void started() override;
    void languageChanged() override { rebuild(); }
    int initialDaysAhead() const override { return 3; }
    QString memberMissingKey() const override { return QStringLiteral("orderDesignDesigner"); }
    QString dayMissingKey() const override { return QStringLiteral("orderDesignSpecifyDueDate"); }
    Work send(const QString& member, const QString& isoDay) override;

private:
    static QVariant optional(const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); }
    void followDesign();
    void rebuild();

    QString m_orderName;
    AsyncState* m_state;
    QString m_phase = QStringLiteral("loading");
    std::optional<OrderDesign> m_design;
    OrderDesignContent m_content;
    QDateTime m_now;
    di::Subscription m_designSubscription;
    bool m_started = false;
};
