/*
 * Makes the decisions of the invite and change-position dialogs in functions that hold no state.
 * The phase of the positions read decides whether there is a list to choose from; that list and
 * the chosen id then give the entry shown and, by a looser rule, the id sent. The rest checks the
 * address and turns an invitation's answer or failure into text.
 */
#include "features/team/presentation/invite_content.h"

#include "core/presentation/async_state.h"
#include "core/presentation/failure_text.h"
#include "l10n/app_localizations.h"

QString positionsPhaseOf(const di::AsyncValue<QList<PositionOption>>& positions)
{
    return AsyncState::decide(AsyncState::factsOf(positions));
}

QList<PositionOption> offeredPositions(const di::AsyncValue<QList<PositionOption>>& positions)
{
    if (positionsPhaseOf(positions) != QLatin1String("content"))
        return {};
    return *positions.value();
}

// With manager and cutter on offer, "cutter" gives 1, "owner" falls back to 0, and an empty list
// gives -1.
int shownPositionIndex(const QList<PositionOption>& offered, const std::optional<QString>& chosen)
{
    if (chosen) {
        for (qsizetype i = 0; i < offered.size(); ++i) {
            if (offered[i].id == *chosen)
                return int(i);
        }
    }
    return offered.isEmpty() ? -1 : 0;
}

std::optional<QString> shownPositionId(const QList<PositionOption>& offered, const std::optional<QString>& chosen)
{
    const int index = shownPositionIndex(offered, chosen);
    if (index < 0)
        return std::nullopt;
    return offered[index].id;
}

std::optional<QString> positionToSend(const QList<PositionOption>& offered, const std::optional<QString>& chosen)
{
    // The choice is not looked up in the list: with "owner" chosen and only manager offered, the
    // list shows manager but "owner" is sent.
    if (chosen)
        return chosen;
    if (offered.isEmpty())
        return std::nullopt;
    return offered.first().id;
}

bool isInviteEmailValid(const QString& email)
{
    const QString trimmed = email.trimmed();
    return !trimmed.isEmpty() && trimmed.contains(QLatin1Char('@'));
}

InviteSuccessContent InviteSuccessContent::of(const TeamInviteResult& result, const AppLocalizations& l10n)
{
    InviteSuccessContent c;
    c.user = result.user;
    c.message = l10n.format(QStringLiteral("teamInviteSuccessDetail"),
                            {{QStringLiteral("user"), result.user},
                             {QStringLiteral("position"), result.position.localizedName(l10n)}});
    // Shown and copied as sent: the owner passes it on word for word.
    c.nextStep = result.nextStep.value_or(QString());
    c.showsNextStep = !c.nextStep.trimmed().isEmpty();
    c.passwordNotSet = !result.passwordSet;
    return c;
}

QString inviteFailureText(const std::exception_ptr& failure, const AppLocalizations& l10n)
{
    // Rethrowing is how the stored failure's type is found out, so `failure` must not be null. The
    // refusal needs its own branch because it is not a FrappeException.
    try {
        std::rethrow_exception(failure);
    } catch (const TeamForbiddenException& refused) {
        // A refusal is a missing right: its own words, or the right's default ones in this language.
        return errorMessageOf(refused.message(), QStringLiteral("permission"), l10n);
    } catch (...) {
        return errorMessageOf(std::current_exception(), l10n);
    }
}
