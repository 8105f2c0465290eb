/*
 * Turns what the server sends as keys into text for the screens. Staff names live in a hash whose
 * keys are normalised e-mails, and filling and lookup share one key function, so both sides agree.
 * Channels and statuses are compared with fixed sets, and a text outside them comes back
 * unchanged.
 */
#include "features/deliveries/presentation/operations_labels.h"

#include "features/deliveries/domain/notification_delivery.h"
#include "features/deliveries/domain/work_instruction_row.h"
#include "l10n/app_localizations.h"

namespace {

QString keyOf(const QString& email) { return email.trimmed().toLower(); }

}  // namespace

StaffNames StaffNames::of(const QList<QPair<QString, QString>>& members)
{
    StaffNames names;
    // A blank e-mail is skipped as well, so the empty key never enters the hash. When two members
    // share an e-mail, the later one in the list wins.
    for (const auto& [email, name] : members)
        if (!keyOf(email).isEmpty() && !name.trimmed().isEmpty())
            names.m_byEmail.insert(keyOf(email), name.trimmed());
    return names;
}

QString StaffNames::nameOf(const QString& email) const
{
    // The fallback is the argument itself, not its normalised key, so an unknown e-mail keeps its
    // letter case and blanks.
    return m_byEmail.value(keyOf(email), email);
}

StaffNames staffNamesOf(const QList<TeamMember>& members)
{
    QList<QPair<QString, QString>> pairs;
    for (const TeamMember& member : members)
        pairs.append({member.email, member.displayName});
    return StaffNames::of(pairs);
}

QString channelName(const QString& key)
{
    // Used for the comparison only: " TELEGRAM " becomes "Telegram", while an unknown " SMS " is
    // returned with its blanks.
    const QString plain = key.trimmed().toLower();
    if (plain == QLatin1String("telegram"))
        return QStringLiteral("Telegram");
    if (plain == QLatin1String("whatsapp"))
        return QStringLiteral("WhatsApp");
    return key;
}

QString deliveryStatusLabel(const QString& status, const AppLocalizations& l10n)
{
    // Built once, on the first call. It holds message keys rather than texts, so one table serves
    // whichever language is passed in.
    static const QHash<QString, QString> keys{
        {NotificationDelivery::pending, QStringLiteral("deliveryStatusPending")},
        {NotificationDelivery::sent, QStringLiteral("deliveryStatusSent")},
        {NotificationDelivery::retrying, QStringLiteral("deliveryStatusRetrying")},
        {NotificationDelivery::failed, QStringLiteral("deliveryStatusFailed")},
        {NotificationDelivery::deadLetter, QStringLiteral("deliveryStatusDeadLetter")},
        {NotificationDelivery::cancelled, QStringLiteral("deliveryStatusCancelled")},
    };
    // No entry maps to an empty key, so an empty result can only mean that the status is not in
    // the table.
    const QString key = keys.value(status);
    return key.isEmpty() ? status : l10n.text(key);
}

QString instructionStatusLabel(const QString& status, const AppLocalizations& l10n)
{
    static const QHash<QString, QString> keys{
        {WorkInstructionRow::acknowledged, QStringLiteral("workInstructionStatusAcknowledged")},
        {WorkInstructionRow::completed, QStringLiteral("workInstructionStatusCompleted")},
        {WorkInstructionRow::rejected, QStringLiteral("workInstructionStatusRejected")},
        {WorkInstructionRow::clarificationRequested, QStringLiteral("workInstructionStatusClarificationRequested")},
    };
    const QString key = keys.value(status);
    return key.isEmpty() ? status : l10n.text(key);
}
