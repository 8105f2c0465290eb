#pragma once
// What the team screen shows, decided from the staff list and the right to manage staff: which form
// the list takes, the two sections in the server's order, what each member card shows, and whether
// the owner-only banner shows.
//
//   const TeamContent content = TeamContent::of(members);
//   if (content.form == TeamContent::Form::lists) for (const TeamMember& m : content.active) ...
//   const TeamMemberCardContent card = TeamMemberCardContent::of(member, l10n);

#include "core/di/async_value.h"
#include "features/team/domain/team_models.h"

#include <QList>
#include <QString>

class AppLocalizations;

// The avatar's letter: the first grapheme of the first name in upper case, so that a letter keeps
// its combining marks and an emoji made of several code points stays whole; "?" for no name.
QString teamAvatarInitial(const QString& firstName);

struct TeamMemberCardContent {
    QString initial;       // the avatar's letter
    QString name;          // the display name
    QString email;
    QString positionLine;  // a revoked member's position under the address; "" for an active one
    QString chipLabel;     // the position's name, or "Access Revoked"
    QString chipIntent;    // the position's tone, or "neutral" for a revoked member
    bool revoked = false;  // muted avatar and name

    bool operator==(const TeamMemberCardContent&) const = default;

    static TeamMemberCardContent of(const TeamMember& member, const AppLocalizations& l10n);
};

struct TeamContent {
    // `empty`: nobody on staff, or one owner and nobody else ("You are alone for now").
    enum class Form { empty, lists };

    Form form = Form::empty;
    QList<TeamMember> active;       // open access, in the server's order
    QList<TeamMember> deactivated;  // revoked access, in the server's order

    static TeamContent of(const QList<TeamMember>& members);
};

// The right to manage staff as the screen takes it from its check.
struct TeamRight {
    bool canInvite = false;  // what the check said; false while it runs or after it failed without an answer
    bool ownerOnly = false;  // the banner: only once the check has answered no

    bool operator==(const TeamRight&) const = default;

    static TeamRight of(const di::AsyncValue<bool>& check);
};
