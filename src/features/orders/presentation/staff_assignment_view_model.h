#pragma once
// An order section's assignment form: a member of staff and a day, checked in that order, then sent. The
// design card puts a designer on the order with a drawing due date; the installation card reuses
// it for the crew and the installation day. The member is picked among the enabled staff ("<name>
// (<position>)"); while the staff list loads the picker waits, and when it fails the member is
// typed. A subclass names its texts, the days ahead the picker opens at, and what it sends; an
// override of `followOthers` or `languageChanged` calls this class's first.
//
//   class OrderDesignViewModel : public StaffAssignmentViewModel { ... send(member, day) ... };
//   StaffAssignmentForm { form: design; memberLabel: L.orderDesignDesigner; ... }   // QML
//
// The form's state (open, member, day, error notice) lives as long as the card shows; a card that
// gives way to its loading or error view starts again (`contentLeft`).

#include "core/presentation/row_list_model.h"
#include "features/orders/presentation/order_section_view_model.h"
#include "features/team/domain/team_models.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

class AppLocalizations;

class StaffAssignmentViewModel : public OrderSectionViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool formOpen READ formOpen NOTIFY changed)
    // The staff list's read: "loading", "content" (the member is picked) or "error" (the member is
    // typed).
    Q_PROPERTY(QString staffPhase READ staffPhase NOTIFY changed)
    // value (e-mail), label; the enabled members in the list's order.
    Q_PROPERTY(RowListModel* staff READ staff CONSTANT)
    // The entry the picker shows, which is the one sent; -1 for none.
    Q_PROPERTY(int staffIndex READ staffIndex NOTIFY changed)
    // The member as chosen or typed; "" for none.
    Q_PROPERTY(QString member READ member NOTIFY changed)
    // The chosen day as yMMMd in the active language; "" while none is chosen.
    Q_PROPERTY(QString dayText READ dayText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The error notice; "" for none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    bool formOpen() const { return m_formOpen; }
    QString staffPhase() const { return m_staffPhase; }
    RowListModel* staff() const { return m_staff; }
    int staffIndex() const;
    QString member() const { return m_member.value_or(QString()); }
    QString dayText() const;
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QDate day() const { return m_day; }

    Q_INVOKABLE void openForm();
    // "Cancel": closes the form and keeps what was chosen.
    Q_INVOKABLE void closeForm();
    // The picker's entry (its e-mail), or the text field's text as typed.
    Q_INVOKABLE void chooseMember(const QString& member);
    // The picker's days as yyyy-MM-dd, from the system clock at this moment: {initial, first, last}.
    Q_INVOKABLE QVariantMap pickerBounds() const;
    // The picker's choice, yyyy-MM-dd; anything else changes nothing.
    Q_INVOKABLE void chooseDate(const QString& isoDate);
    // The two checks (member, then day) in the error notice, or the assignment sent; nothing while
    // one is under way or while the form is closed.
    Q_INVOKABLE void submit();

    // Who would be sent now (see assignedMember).
    std::optional<QString> assignee() const;

Q_SIGNALS:
    void changed();

protected:
    explicit StaffAssignmentViewModel(LogCategory category, QObject* parent = nullptr);

    // Follows the staff list, and the clock the card's dates are late by.
    void followOthers() override;
    // The staff picker's texts again.
    void languageChanged() override;
    // The form as at the start; a running action still ends its busy state.
    void contentLeft() override;

    // The picker opens this many days ahead.
    virtual int initialDaysAhead() const { return 1; }
    // The error notice's texts for a missing member and a missing day.
    virtual QString memberMissingKey() const { return {}; }
    virtual QString dayMissingKey() const { return {}; }
    // The assignment, member as chosen or typed (untrimmed), day as yyyy-MM-dd. Empty: nothing to send.
    virtual Work send(const QString& /*member*/, const QString& /*isoDay*/) { return {}; }

    // The staff list while it is at hand (else empty), which names the people the card shows.
    QList<TeamMember> staffList() const { return m_members.value_or(QList<TeamMember>()); }

    bool m_busy = false;
    QString m_error;

private:
    void showStaff();

    RowListModel* m_staff;
    QString m_staffPhase = QStringLiteral("loading");
    // The enabled members' e-mails, while the list is at hand.
    std::optional<QStringList> m_offered;
    std::optional<QList<TeamMember>> m_members;
    bool m_formOpen = false;
    std::optional<QString> m_member;
    QDate m_day;
};
