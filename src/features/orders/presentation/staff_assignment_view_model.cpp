/*
 * Drives a form that picks a member of staff and a day and hands both to the subclass's send. The
 * staff list arrives through followOthers and showStaff turns it into picker rows plus a matching
 * list of e-mails; staffIndex and submit both go through assignee, so the entry shown and the one
 * sent agree. Changes to the form end in the changed signal, which the QML properties listen to.
 * While m_busy is set, the form can be neither closed by the user nor submitted again.
 */
#include "features/orders/presentation/staff_assignment_view_model.h"

#include "core/time/date_picker_bounds.h"
#include "features/orders/application/order_design_controller.h"
#include "features/orders/presentation/order_design_content.h"
#include "l10n/app_localizations.h"

StaffAssignmentViewModel::StaffAssignmentViewModel(LogCategory category, QObject* parent)
    : OrderSectionViewModel(category, parent), m_staff(new RowListModel({"value", "label"}, this))
{
}

void StaffAssignmentViewModel::languageChanged() { showStaff(); }

void StaffAssignmentViewModel::followOthers()
{
    follow(orderStaffProvider, [this](const di::AsyncValue<QList<TeamMember>>& next) {
        // Without the list ("error") the member is typed.
        m_staffPhase = AsyncState::decide(AsyncState::factsOf(next));
        // A list that is loading or has failed drops the members held so far, so the picker and
        // the staff names never rest on a list the phase no longer vouches for.
        if (m_staffPhase == QLatin1String("content"))
            m_members = *next.value();
        else
            m_members.reset();
        showStaff();
    });
    followClock();
}

void StaffAssignmentViewModel::showStaff()
{
    QList<QVariantMap> rows;
    if (m_members && l10n())
        rows = staffPickerRows(*m_members, *l10n());
    // No list and an empty list are different states here: without members m_offered stays unset,
    // while members without texts yet give an engaged list with no entries.
    m_offered.reset();
    if (m_members) {
        QStringList emails;
        for (const QVariantMap& row : rows)
            emails.append(row.value(QStringLiteral("value")).toString());
        // Taken from the rows rather than from m_members, so that a position in this list is also
        // the row's position in the picker, which staffIndex depends on.
        m_offered = emails;
    }
    m_staff->setRows(std::move(rows));
    Q_EMIT changed();
    // The card names its people from the list.
    rebuild();
}

std::optional<QString> StaffAssignmentViewModel::assignee() const
{
    return assignedMember(m_member, m_offered);
}

int StaffAssignmentViewModel::staffIndex() const
{
    // With offered e-mails {a, b} and assignee b this gives 1. Without a list there is no row to
    // point at, hence -1, even if a member was typed.
    const std::optional<QString> shown = m_offered ? assignee() : std::nullopt;
    return shown ? int(m_offered->indexOf(*shown)) : -1;
}

QString StaffAssignmentViewModel::dayText() const
{
    return m_day.isValid() && l10n() ? assignmentDayText(m_day, *l10n()) : QString();
}

void StaffAssignmentViewModel::openForm()
{
    if (m_formOpen)
        return;
    m_formOpen = true;
    Q_EMIT changed();
}

void StaffAssignmentViewModel::closeForm()
{
    if (!m_formOpen || m_busy)
        return;
    m_formOpen = false;
    Q_EMIT changed();
}

void StaffAssignmentViewModel::chooseMember(const QString& member)
{
    // An unset optional never equals a string, so an empty text is stored the first time too;
    // member() reads as "" either way.
    if (m_member == member)
        return;
    m_member = member;
    Q_EMIT changed();
}

QVariantMap StaffAssignmentViewModel::pickerBounds() const
{
    return DatePickerBounds::from(QDate::currentDate(), initialDaysAhead()).toVariantMap();
}

void StaffAssignmentViewModel::chooseDate(const QString& isoDate)
{
    const QDate day = QDate::fromString(isoDate, Qt::ISODate);
    if (!day.isValid() || day == m_day)
        return;
    m_day = day;
    Q_EMIT changed();
}

void StaffAssignmentViewModel::contentLeft()
{
    m_formOpen = false;
    m_member.reset();
    m_day = QDate();
    m_error.clear();
    Q_EMIT changed();
}

void StaffAssignmentViewModel::submit()
{
    // A closed form's button may still hold the keyboard: a second press after the first went
    // through must not send again.
    if (m_busy || !m_formOpen || !container())
        return;
    const std::optional<QString> member = assignee();
    // Trimming serves the check alone: a member of blanks counts as missing, while a real one is
    // sent with its spaces as they are.
    if (!member || member->trimmed().isEmpty()) {
        m_error = textsNow()->text(memberMissingKey());
        Q_EMIT changed();
        return;
    }
    if (!m_day.isValid()) {
        m_error = textsNow()->text(dayMissingKey());
        Q_EMIT changed();
        return;
    }
    Work work = send(*member, isoDateText(m_day));
    // A subclass with nothing to send ends the press here, and the form stays open.
    if (!work)
        return;
    launchAction(
        "Assignment not sent", m_busy, m_error, [this] { Q_EMIT changed(); }, std::move(work), {},
        [this] {
            // The member and the day are kept after a successful send, so a form opened again
            // still shows them; contentLeft is what clears them.
            m_formOpen = false;
            Q_EMIT changed();
        });
}
