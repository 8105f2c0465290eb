/*
 * Turns an installation, the order's delivered share and the current time into the texts of a
 * card. The status picks the body, and the delivered share matters only while nothing is
 * scheduled. Lateness then decides the chip, and a row is added for each value present. No state
 * is kept between calls.
 */
#include "features/orders/presentation/order_installation_content.h"

#include "core/design/status_colors.h"
#include "features/orders/presentation/order_design_content.h"
#include "l10n/app_localizations.h"

QString orderInstallationStatusLabel(OrderInstallationStatus status, const AppLocalizations& l10n)
{
    return l10n.text(status.labelKey());
}

OrderInstallationContent OrderInstallationContent::of(const OrderInstallation& installation, double perDelivered,
                                                      const QDateTime& now, const AppLocalizations& l10n,
                                                      const QList<TeamMember>& staff)
{
    OrderInstallationContent content;
    switch (installation.status) {
    case OrderInstallationStatus::notScheduled:
        // A share of 0 gives "shipFirst", while even 0.5 percent gives "schedule".
        content.body = perDelivered > 0 ? QStringLiteral("schedule") : QStringLiteral("shipFirst");
        break;
    case OrderInstallationStatus::scheduled:
        // A task made before anything shipped is shown all the same.
        content.body = QStringLiteral("scheduled");
        break;
    case OrderInstallationStatus::completed:
        content.body = QStringLiteral("completed");
        content.notes = installation.notes;
        break;
    }
    // Lateness changes the chip but not the body, so an overdue installation with the "scheduled"
    // body can still be completed from the card.
    content.late = installation.isLateAt(now);
    content.chipLabel = content.late ? l10n.text(QStringLiteral("commonOverdue"))
                                     : orderInstallationStatusLabel(installation.status, l10n);
    content.chipIntent = statusIntentName(content.late ? StatusIntent::danger : installation.status.intent());
    if (installation.assignedTo)
        content.installerRow =
            l10n.text(QStringLiteral("orderInstallationInstaller")) + QStringLiteral(": ")
            + staffMemberName(*installation.assignedTo, staff);
    // Only the calendar day is shown; the time of day in dueDate is dropped.
    if (installation.dueDate)
        content.dateRow = l10n.text(QStringLiteral("orderInstallationDate")) + QStringLiteral(": ")
                          + assignmentDayText(installation.dueDate->date(), l10n);
    return content;
}

std::optional<QString> completionNotes(const QString& typed)
{
    // "  done " becomes "done", and a text of spaces alone becomes nullopt instead of an empty
    // note.
    const QString notes = typed.trimmed();
    return notes.isEmpty() ? std::nullopt : std::optional<QString>(notes);
}
