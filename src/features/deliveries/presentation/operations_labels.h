#pragma once
// How the delivery centre and the work instructions name what the server sends as keys: people by
// their names from the staff list, chat channels by their names, and the statuses each screen tells
// apart in the active language. Anything unknown is shown as the server wrote it.
//
//   const StaffNames names = StaffNames::of({{"owner@tavrin.kz", "Айгерим Нурланова"}});
//   names.nameOf("Owner@Tavrin.kz")        // "Айгерим Нурланова"; an e-mail nobody has stays the e-mail
//   channelName("telegram")                // "Telegram"
//   deliveryStatusLabel("Dead Letter", l10n)   // "Отправка прекращена" in Russian; "pending" stays "pending"

#include "features/team/domain/team_models.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class AppLocalizations;

// Members' names by e-mail, the e-mail compared without regard to case or surrounding blanks.
class StaffNames {
public:
    // (e-mail, name) pairs, as the staff list gives them; a blank name is left out.
    static StaffNames of(const QList<QPair<QString, QString>>& members);

    // The member's name, or the text itself when no member has that e-mail (or it is blank).
    QString nameOf(const QString& email) const;

    bool operator==(const StaffNames&) const = default;

private:
    QHash<QString, QString> m_byEmail;
};

// The staff list's names: each member's display name by its e-mail.
StaffNames staffNamesOf(const QList<TeamMember>& members);

// "Telegram" and "WhatsApp" for the server's channel keys in any letter case; any other key as sent.
QString channelName(const QString& key);

// A delivery status the log tells apart ("Pending", "Sent", "Retrying", "Failed", "Dead Letter",
// "Cancelled", compared exactly) in the active language; any other text as the server wrote it.
QString deliveryStatusLabel(const QString& status, const AppLocalizations& l10n);

// An instruction status the list tells apart ("Acknowledged", "Completed", "Rejected",
// "Clarification Requested", compared exactly) in the active language; any other as written.
QString instructionStatusLabel(const QString& status, const AppLocalizations& l10n);
