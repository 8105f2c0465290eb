#pragma once
// What the order's installation card shows, decided without QML so that a test reaches every
// rule: which body (the shipment notice, the offer to schedule, the scheduled or the finished
// installation), the chip, the rows, and the crew's notes.
//
//   const OrderInstallationContent card = OrderInstallationContent::of(installation, order.perDelivered, clock(), l10n);

#include "features/orders/domain/order_installation.h"
#include "features/team/domain/team_models.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class AppLocalizations;

struct OrderInstallationContent {
    // "shipFirst" (nothing scheduled, nothing shipped), "schedule" (nothing scheduled, something
    // shipped), "scheduled" (whatever has shipped) or "completed".
    QString body;
    // "Overdue" in the danger tone when late; else the status's label and tone.
    QString chipLabel;
    QString chipIntent;
    // "Installer / Crew: <name>" (staffMemberName), "Installation date: <yMMMd>"; none without a value.
    std::optional<QString> installerRow;
    std::optional<QString> dateRow;
    bool late = false;
    // The crew's notes, shown only once the installation is completed.
    std::optional<QString> notes;

    bool operator==(const OrderInstallationContent&) const = default;

    // `perDelivered`: the order's delivered share in percent; above 0, something has shipped.
    // `staff`: the staff list when it is at hand, which names the installer.
    static OrderInstallationContent of(const OrderInstallation& installation, double perDelivered, const QDateTime& now,
                                       const AppLocalizations& l10n, const QList<TeamMember>& staff = {});
};

// The label of an installation status in the active language.
QString orderInstallationStatusLabel(OrderInstallationStatus status, const AppLocalizations& l10n);

// The notes the completion dialog sends: the field's text trimmed; none when that is empty.
std::optional<QString> completionNotes(const QString& typed);
