/*
 * Decides what a staff card offers and words the notices after a write, without keeping any state.
 * currentUserEmailOf() and memberCardActionOf() work as a pair: both trim and lower-case an
 * address, and the own-card rule holds only while they do it the same way.
 */
#include "features/team/presentation/member_actions_content.h"

#include "l10n/app_localizations.h"

QString memberCardActionName(MemberCardAction action)
{
    switch (action) {
    case MemberCardAction::menu:
        return QStringLiteral("menu");
    case MemberCardAction::restore:
        return QStringLiteral("restore");
    case MemberCardAction::none:
        // Leaves the switch for the shared return below, which also answers a value outside the
        // enum.
        break;
    }
    return QStringLiteral("none");
}

std::optional<QString> currentUserEmailOf(const di::AsyncValue<Session>& session)
{
    const std::optional<Session> value = session.value();
    // A session without a value and one without credentials give the same answer;
    // memberCardActionOf() then treats no card as the user's own.
    if (!value || !value->credentials)
        return std::nullopt;
    return value->credentials->user().trimmed().toLower();
}

MemberCardAction memberCardActionOf(const TeamMember& member, const std::optional<QString>& currentEmail, bool canInvite)
{
    if (!canInvite)
        return MemberCardAction::none;
    // Only the member's side is normalized here; currentEmail must come in already trimmed and
    // lower-cased, or the user's own card would get an action.
    if (currentEmail && member.email.trimmed().toLower() == *currentEmail)
        return MemberCardAction::none;
    return member.enabled ? MemberCardAction::menu : MemberCardAction::restore;
}

QString memberDialogName(const TeamMember& member)
{
    return member.displayName.isEmpty() ? member.firstName : member.displayName;
}

QString changePositionNotice(const ChangePositionResult& result, const QList<PositionOption>& offered,
                             const QString& memberName, const AppLocalizations& l10n)
{
    QString position;
    for (const PositionOption& option : offered) {
        if (option.id == result.position) {
            position = option.localizedName(l10n);
            break;
        }
    }
    // Empty both when no offered option has the id and when the matching one has no label.
    if (position.isEmpty())
        position = EmployeePosition::fromId(result.position).localizedName(l10n);
    return l10n.format(QStringLiteral("teamChangePositionSuccess"),
                       {{QStringLiteral("name"), memberName}, {QStringLiteral("position"), position}});
}

QString deactivateNotice(const DeactivateResult& result, const AppLocalizations& l10n)
{
    // Plain digits: the count is a figure to read, not an amount to group.
    return l10n.format(QStringLiteral("teamDeactivateSuccess"),
                       {{QStringLiteral("count"), QString::number(result.sessionsClosed)}});
}
