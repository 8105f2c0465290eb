#pragma once
// What a member card offers and what its three dialogs say: the card's one action (none on the
// user's own card or without the right), the member's name in the dialogs, and the notices after a
// move and a revocation.
//
//   const MemberCardAction action = memberCardActionOf(member, currentUserEmailOf(session), right.canInvite);
//   AppFeedback.showDone(changePositionNotice(result, offered, memberDialogName(member), l10n));

#include "core/auth/session.h"
#include "core/di/async_value.h"
#include "features/team/data/team_repository.h"
#include "features/team/domain/team_models.h"

#include <QList>
#include <QString>
#include <optional>

class AppLocalizations;

// "menu" (change the position, revoke access) for an active member, "restore" for a revoked one.
enum class MemberCardAction { none, menu, restore };
QString memberCardActionName(MemberCardAction action);

// The signed-in user's address as the screen compares it (trimmed, lower-cased); none while the
// session restores or when nobody is signed in.
std::optional<QString> currentUserEmailOf(const di::AsyncValue<Session>& session);

// Only with the right, and never on the user's own card (the server may write the address in other
// capitals or with blanks around it).
MemberCardAction memberCardActionOf(const TeamMember& member, const std::optional<QString>& currentEmail, bool canInvite);

// The member in the dialogs' texts: the display name, else the first name.
QString memberDialogName(const TeamMember& member);

// "Position for <name> updated to «<position>»": the offered option's label for the answer's
// position, else that position's own name ("Shop floor worker" for one the client does not know).
QString changePositionNotice(const ChangePositionResult& result, const QList<PositionOption>& offered,
                             const QString& memberName, const AppLocalizations& l10n);

// "Access revoked, sessions closed: <n>", the count in plain digits.
QString deactivateNotice(const DeactivateResult& result, const AppLocalizations& l10n);
