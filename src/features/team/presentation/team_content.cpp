/*
 * Turns the staff list and the answer of the rights check into plain values for the screen.
 * Nothing is kept between calls, so the caller builds the values again when the list, the language
 * or the right changes.
 */
#include "features/team/presentation/team_content.h"

#include "l10n/app_localizations.h"

#include <QTextBoundaryFinder>

QString teamAvatarInitial(const QString& firstName)
{
    // Trimmed first, so a name of blanks counts as empty and a leading blank does not become the
    // initial.
    const QString name = firstName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("?");
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    // The finder gives -1 when it has no further boundary, and the whole name is used then. For
    // "anna" the end is 1 and the result "A".
    const qsizetype end = finder.toNextBoundary();
    return name.left(end > 0 ? end : name.size()).toUpper();
}

TeamMemberCardContent TeamMemberCardContent::of(const TeamMember& member, const AppLocalizations& l10n)
{
    TeamMemberCardContent c;
    c.initial = teamAvatarInitial(member.firstName);
    c.name = member.displayName;
    c.email = member.email;
    c.revoked = !member.enabled;
    // The chip of a revoked member is taken by the access label, so the position moves to its own
    // line.
    if (c.revoked) {
        c.positionLine = member.position.localizedName(l10n);
        c.chipLabel = l10n.text(QStringLiteral("teamAccessRevoked"));
        c.chipIntent = statusIntentName(StatusIntent::neutral);
    } else {
        c.chipLabel = member.position.localizedName(l10n);
        c.chipIntent = statusIntentName(member.position.intent());
    }
    return c;
}

TeamContent TeamContent::of(const QList<TeamMember>& members)
{
    TeamContent content;
    int nonOwners = 0;
    for (const TeamMember& member : members) {
        (member.enabled ? content.active : content.deactivated).append(member);
        // Either mark, the flag or the position, is enough to count as an owner.
        if (!member.isOwner && EmployeePosition::Value(member.position) != EmployeePosition::owner)
            ++nonOwners;
    }
    // An owner alone has nobody to list yet; a second owner or anyone else is a team.
    const bool team = !content.deactivated.isEmpty() || members.size() > 1 || nonOwners > 0;
    // One active owner gives size 1 and nonOwners 0, so "empty", as does an empty list; one active
    // employee gives nonOwners 1, so "lists".
    content.form = team ? Form::lists : Form::empty;
    return content;
}

TeamRight TeamRight::of(const di::AsyncValue<bool>& check)
{
    TeamRight right;
    right.canInvite = check.value().value_or(false);
    // value_or(false) reads the same for a no and for no answer, so the Data state is asked for as
    // well.
    right.ownerOnly = check.state() == di::AsyncValue<bool>::State::Data && !check.value().value_or(false);
    return right;
}
