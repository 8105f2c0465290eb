#pragma once
// What the order's design card and its assignment form show and send, decided without QML so that
// a test reaches every rule.
//
//   const OrderDesignContent card = OrderDesignContent::of(design, clock(), l10n);
//   const std::optional<QString> sent = assignedMember(chosen, enabledStaffEmails(members));

#include "features/orders/domain/order_design.h"
#include "features/team/domain/team_models.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class AppLocalizations;

struct OrderDesignContent {
    // "notAssigned", "assigned" or "delivered": which body the card shows.
    QString status;
    // "Overdue" in the danger tone when late; else the status's label and tone.
    QString chipLabel;
    QString chipIntent;
    // "Designer: <name>" (staffMemberName), "Drawing due date: <yMMMd>"; none without a value.
    std::optional<QString> designerRow;
    std::optional<QString> dueDateRow;
    bool late = false;
    // "Attached files (n)" over an open design's tiles, "Attached files (n):" inside the accepted box.
    QString filesCaption;
    // The tiles: each file's name, newest first.
    QStringList files;

    bool operator==(const OrderDesignContent&) const = default;

    // `staff`: the staff list when it is at hand, which names the designer.
    static OrderDesignContent of(const OrderDesign& design, const QDateTime& now, const AppLocalizations& l10n,
                                 const QList<TeamMember>& staff = {});
};

// A member of staff by name: the server keeps the user id (the e-mail), the card shows the display
// name of the staff member whose e-mail it is (letter case aside, disabled members too), else the id
// as it stands (the list not at hand, or nobody with that e-mail).
QString staffMemberName(const QString& userId, const QList<TeamMember>& staff);

// The label of a design status in the active language.
QString orderDesignStatusLabel(OrderDesignStatus status, const AppLocalizations& l10n);

// The members a staff picker offers: the enabled ones, in the list's order, as rows of `value`
// (the e-mail, which is sent) and `label` ("<display name> (<position>)").
QList<QVariantMap> staffPickerRows(const QList<TeamMember>& members, const AppLocalizations& l10n);

// Who an assignment is for. With the picker's e-mails at hand (`offered`), what the picker shows is
// what is sent: the chosen one when it is among them, else the first, else nobody; a text typed
// while the list had failed is not among them, so it gives way too. Without them (the list is
// loading or failed), the chosen or typed text as it stands, or nobody when it is blank.
std::optional<QString> assignedMember(const std::optional<QString>& chosen, const std::optional<QStringList>& offered);

// The name the attach dialog offers: "чертёж_<order>.dxf" in every language.
QString defaultDrawingFileName(const QString& orderName);

// A day in the format yMMMd of the active language ("Mar 5, 2026", "5 мар. 2026 г.").
QString assignmentDayText(const QDate& day, const AppLocalizations& l10n);
