#pragma once
// What the invite dialogs decide: the state of the positions read as the dialog shows it, which
// position the list shows and which one a submission sends, the address check, the outcome shown
// after an invitation and the words of a failure.
//
//   const std::optional<QString> sent = positionToSend(offered, chosen);   // none: nothing is sent
//   const InviteSuccessContent done = InviteSuccessContent::of(result, l10n);

#include "core/di/async_value.h"
#include "features/team/data/team_repository.h"
#include "features/team/domain/team_models.h"

#include <QList>
#include <QString>
#include <exception>
#include <optional>

class AppLocalizations;

// The positions read as a position field shows it: "loading", "error" or "content". A failure wins
// over a value kept from before; a value being read again is still shown.
QString positionsPhaseOf(const di::AsyncValue<QList<PositionOption>>& positions);

// The positions a submission may choose from: the value while loaded, none while loading or failed.
QList<PositionOption> offeredPositions(const di::AsyncValue<QList<PositionOption>>& positions);

// The id the list shows: the chosen id when an offered option has it, else the first option's id;
// none for an empty list.
std::optional<QString> shownPositionId(const QList<PositionOption>& offered, const std::optional<QString>& chosen);
// The index of that option in the list; -1 for none.
int shownPositionIndex(const QList<PositionOption>& offered, const std::optional<QString>& chosen);
// The id a submission sends: the chosen id, else the first offered option's id; none when neither
// (nothing is sent then).
std::optional<QString> positionToSend(const QList<PositionOption>& offered, const std::optional<QString>& chosen);

// The address check of the invite form: after trimming, not empty and holding "@". The server judges
// the rest.
bool isInviteEmailValid(const QString& email);

// "Employee invited": what the server's answer says to the owner.
struct InviteSuccessContent {
    QString user;          // the invited address, as the server named it
    QString message;       // "Employee <user> added with position '<position>'"
    QString nextStep;      // exactly as the server sent it
    bool showsNextStep = false;  // a step was sent and is not blank
    bool passwordNotSet = false;

    bool operator==(const InviteSuccessContent&) const = default;
    static InviteSuccessContent of(const TeamInviteResult& result, const AppLocalizations& l10n);
};

// The text above the invite form after a failure: a refusal's own text (its markup removed), another
// server failure's message, "Something went wrong." for anything else.
QString inviteFailureText(const std::exception_ptr& failure, const AppLocalizations& l10n);
