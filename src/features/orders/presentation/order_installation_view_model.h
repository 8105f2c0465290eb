#pragma once
// The installation card of the order page: where the order's installation stands (chip, installer,
// date, the crew's notes once done), the form that schedules the crew once something has shipped,
// and the completion that marks it done with the crew's notes. The read is released once the card
// is gone; the page's refresh reads it again, and the card keeps showing while it does. One action
// at a time: scheduling and completing share the busy state and the error notice.
//
//   OrderInstallationViewModel { id: installation; orderName: root.orderName }
//   StateView { phase: installation.phase ... }
//   AppButton { visible: installation.body === "scheduled"; onClicked: dialog.open() }   // then installation.complete(text)

#include "features/orders/domain/order_installation.h"
#include "features/orders/presentation/order_installation_content.h"
#include "features/orders/presentation/staff_assignment_view_model.h"

#include <QVariant>
#include <optional>

class OrderInstallationViewModel : public StaffAssignmentViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "shipFirst", "schedule", "scheduled" or "completed".
    Q_PROPERTY(QString body READ body NOTIFY installationChanged)
    Q_PROPERTY(QString chipLabel READ chipLabel NOTIFY installationChanged)
    Q_PROPERTY(QString chipIntent READ chipIntent NOTIFY installationChanged)
    // undefined in QML when not shown.
    Q_PROPERTY(QVariant installerRow READ installerRow NOTIFY installationChanged)
    Q_PROPERTY(QVariant dateRow READ dateRow NOTIFY installationChanged)
    Q_PROPERTY(QVariant notes READ notes NOTIFY installationChanged)
    Q_PROPERTY(bool late READ late NOTIFY installationChanged)
public:
    explicit OrderInstallationViewModel(QObject* parent = nullptr);

    QString body() const { return m_content.body; }
    QString chipLabel() const { return m_content.chipLabel; }
    QString chipIntent() const { return m_content.chipIntent; }
    QVariant installerRow() const { return optional(m_content.installerRow); }
    QVariant dateRow() const { return optional(m_content.dateRow); }
    QVariant notes() const { return optional(m_content.notes); }
    bool late() const { return m_content.late; }

    // The completion dialog's "Installation completed": the notes as typed (trimmed here, none
    // when blank). Nothing while an action runs or while the installation is not scheduled.
    Q_INVOKABLE void complete(const QString& notes);

Q_SIGNALS:
    void installationChanged();

protected:
    void followOrder() override;
    void rebuild() override;
    int initialDaysAhead() const override { return 1; }
    QString memberMissingKey() const override { return QStringLiteral("orderInstallationInstaller"); }
    QString dayMissingKey() const override { return QStringLiteral("orderInstallationSpecifyDate"); }
    Work send(const QString& member, const QString& isoDay) override;

private:
    std::optional<OrderInstallation> m_installation;
    std::optional<double> m_perDelivered;
    bool m_failed = false;
    OrderInstallationContent m_content;
};
