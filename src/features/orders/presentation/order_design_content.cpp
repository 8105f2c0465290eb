/*
 * Works out the texts and choices of the design card and its assignment form from domain values,
 * keeping no state. `OrderDesignContent::of` fills the whole card, taking the time, the language
 * and the staff list as arguments. The other functions serve the staff picker, the choice that is
 * sent, the drawing's file name and the chosen day.
 */
#include "features/orders/presentation/order_design_content.h"

#include "core/format/formatting.h"
#include "l10n/app_localizations.h"

namespace {

// Shared by the card's due date and `assignmentDayText()`, so both write a day alike.
const QString kDayFormat = QStringLiteral("yMMMd");

}  // namespace

QString orderDesignStatusLabel(OrderDesignStatus status, const AppLocalizations& l10n)
{
    return l10n.text(status.labelKey());
}

QString staffMemberName(const QString& userId, const QList<TeamMember>& staff)
{
    const QString id = userId.trimmed();
    for (const TeamMember& member : staff) {
        // A match with a blank display name is passed over and the search goes on; if nothing else
        // matches, the id is returned untrimmed.
        if (member.email.compare(id, Qt::CaseInsensitive) == 0 && !member.displayName.trimmed().isEmpty())
            return member.displayName;
    }
    return userId;
}

OrderDesignContent OrderDesignContent::of(const OrderDesign& design, const QDateTime& now, const AppLocalizations& l10n,
                                          const QList<TeamMember>& staff)
{
    OrderDesignContent content;
    // There is no default branch: an unlisted value would leave `status` empty, so a new status
    // needs a case here.
    switch (design.status) {
    case OrderDesignStatus::notAssigned:
        content.status = QStringLiteral("notAssigned");
        break;
    case OrderDesignStatus::assigned:
        content.status = QStringLiteral("assigned");
        break;
    case OrderDesignStatus::delivered:
        content.status = QStringLiteral("delivered");
        break;
    }
    // Lateness replaces the chip's text and tone only. A late assigned design still has the status
    // "assigned" and so keeps that body.
    content.late = design.isLateAt(now);
    content.chipLabel = content.late ? l10n.text(QStringLiteral("commonOverdue")) : orderDesignStatusLabel(design.status, l10n);
    content.chipIntent = statusIntentName(content.late ? StatusIntent::danger : design.status.intent());
    if (design.assignedTo)
        content.designerRow = l10n.text(QStringLiteral("orderDesignDesigner")) + QStringLiteral(": ")
                              + staffMemberName(*design.assignedTo, staff);
    if (design.dueDate)
        content.dueDateRow = l10n.text(QStringLiteral("orderDesignDueDate")) + QStringLiteral(": ")
                             + formatting::date(*design.dueDate, kDayFormat, l10n.localeName());
    // The count is written for an empty list too. Three files give "(3)" on an open design and
    // "(3):" on a delivered one.
    content.filesCaption = l10n.text(QStringLiteral("orderDesignAttachedFiles")) + QStringLiteral(" (")
                           + QString::number(design.attachments.size())
                           + (design.status == OrderDesignStatus::delivered ? QStringLiteral("):") : QStringLiteral(")"));
    // Keeps the order of `attachments`, so the tiles are newest first only if that list is.
    for (const OrderDesignAttachment& attachment : design.attachments)
        content.files.append(attachment.fileName);
    return content;
}

QList<QVariantMap> staffPickerRows(const QList<TeamMember>& members, const AppLocalizations& l10n)
{
    QList<QVariantMap> rows;
    for (const TeamMember& member : members) {
        if (!member.enabled)
            continue;
        rows.append(QVariantMap{{QStringLiteral("value"), member.email},
                                {QStringLiteral("label"), member.displayName + QStringLiteral(" (")
                                                              + member.position.localizedName(l10n) + QLatin1Char(')')}});
    }
    return rows;
}

std::optional<QString> assignedMember(const std::optional<QString>& chosen, const std::optional<QStringList>& offered)
{
    if (offered) {
        // The comparison is exact, letter case included, unlike the one in `staffMemberName()`.
        if (chosen && offered->contains(*chosen))
            return chosen;
        // With "a" and "b" offered, a chosen "c" gives "a"; an empty offer gives nobody, even when
        // something was chosen.
        return offered->isEmpty() ? std::nullopt : std::optional<QString>(offered->first());
    }
    // Trimmed only for the blank test: " x " is returned with its spaces.
    if (chosen && !chosen->trimmed().isEmpty())
        return chosen;
    return std::nullopt;
}

QString defaultDrawingFileName(const QString& orderName)
{
    return QStringLiteral("чертёж_") + orderName + QStringLiteral(".dxf");
}

QString assignmentDayText(const QDate& day, const AppLocalizations& l10n)
{
    return formatting::date(day.startOfDay(), kDayFormat, l10n.localeName());
}
