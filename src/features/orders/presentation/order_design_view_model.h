#pragma once
// The design card of the order page: where the order's design stands (chip, designer, due date),
// the form that puts a designer on it with a drawing due date, the drawing files, and the design's
// acceptance. The read is released once the card is gone; the page's refresh reads it again, and
// the card keeps showing while it does.
//
//   OrderDesignViewModel { id: design; orderName: root.orderName }
//   StateView { phase: design.phase ... }
//   design.attachDrawing(nameField.text, addressField.text); design.accept()
//
// One action at a time, but a drawing may be attached while another action runs (the button stays
// enabled); whichever ends first ends the busy state. A failure shows in the error notice in words:
// the server's message, else the general text of its kind.

#include "features/orders/domain/order_design.h"
#include "features/orders/presentation/order_design_content.h"
#include "features/orders/presentation/staff_assignment_view_model.h"

#include <QVariant>
#include <optional>

class OrderDesignViewModel : public StaffAssignmentViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "notAssigned", "assigned" or "delivered".
    Q_PROPERTY(QString status READ status NOTIFY designChanged)
    Q_PROPERTY(QString chipLabel READ chipLabel NOTIFY designChanged)
    Q_PROPERTY(QString chipIntent READ chipIntent NOTIFY designChanged)
    // undefined in QML when not shown.
    Q_PROPERTY(QVariant designerRow READ designerRow NOTIFY designChanged)
    Q_PROPERTY(QVariant dueDateRow READ dueDateRow NOTIFY designChanged)
    Q_PROPERTY(bool late READ late NOTIFY designChanged)
    // "Attached files (n)", or "Attached files (n):" in the accepted box.
    Q_PROPERTY(QString filesCaption READ filesCaption NOTIFY designChanged)
    // The file names, newest first.
    Q_PROPERTY(QStringList files READ files NOTIFY designChanged)
    // What the attach dialog's name field starts with.
    Q_PROPERTY(QString defaultFileName READ defaultFileName NOTIFY orderNameChanged)
    // Where the Bazis button goes: the design import with this order.
    Q_PROPERTY(QString bazisImportPath READ bazisImportPath NOTIFY orderNameChanged)
public:
    explicit OrderDesignViewModel(QObject* parent = nullptr);

    QString status() const { return m_content.status; }
    QString chipLabel() const { return m_content.chipLabel; }
    QString chipIntent() const { return m_content.chipIntent; }
    QVariant designerRow() const { return optional(m_content.designerRow); }
    QVariant dueDateRow() const { return optional(m_content.dueDateRow); }
    bool late() const { return m_content.late; }
    QString filesCaption() const { return m_content.filesCaption; }
    QStringList files() const { return m_content.files; }
    QString defaultFileName() const;
    QString bazisImportPath() const;

    // "Accept design", at once; nothing while an action runs.
    Q_INVOKABLE void accept();
    // The attach dialog's "Attach file": the name and the address as typed (both are sent trimmed);
    // a blank name records nothing.
    Q_INVOKABLE void attachDrawing(const QString& fileName, const QString& fileUrl);

Q_SIGNALS:
    void designChanged();

protected:
    void followOrder() override;
    void rebuild() override;
    int initialDaysAhead() const override { return 3; }
    QString memberMissingKey() const override { return QStringLiteral("orderDesignDesigner"); }
    QString dayMissingKey() const override { return QStringLiteral("orderDesignSpecifyDueDate"); }
    Work send(const QString& member, const QString& isoDay) override;

private:
    QString failureText(const std::exception_ptr& failure) const;

    std::optional<OrderDesign> m_design;
    OrderDesignContent m_content;
};
