/*
 * Merges four followed sources, the language, the right, the session and the staff list, into the
 * state the team screen binds to. The callbacks store what they bring, and rebuildRows()
 * recomputes both row models from the stored values, so the sources may arrive in any order.
 * apply() turns each state of the list's read into phase, error and members. refresh() marks a
 * re-read before asking for it, and apply() drops the mark once an answer is in.
 */
#include "features/team/presentation/team_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/auth/session_controller.h"
#include "core/logging/log_categories.h"
#include "core/presentation/async_state.h"
#include "features/team/application/team_providers.h"
#include "features/team/presentation/member_actions_content.h"
#include "features/team/presentation/team_content.h"
#include "l10n/app_localizations.h"

namespace {

// Names the same keys that rowOf() writes; the two must be kept in step.
const QList<QByteArray> kCardRoles{"email",      "initial", "name",   "positionLine", "chipLabel",
                                   "chipIntent", "revoked", "action", "memberName",   "positionId"};

// Puts the card's texts, already localized, beside the raw values the dialogs need: the name for
// their question and the position's id.
QVariantMap rowOf(const TeamMember& member, const AppLocalizations& l10n, MemberCardAction action)
{
    const TeamMemberCardContent c = TeamMemberCardContent::of(member, l10n);
    return QVariantMap{{QStringLiteral("email"), c.email},
                       {QStringLiteral("initial"), c.initial},
                       {QStringLiteral("name"), c.name},
                       {QStringLiteral("positionLine"), c.positionLine},
                       {QStringLiteral("chipLabel"), c.chipLabel},
                       {QStringLiteral("chipIntent"), c.chipIntent},
                       {QStringLiteral("revoked"), c.revoked},
                       {QStringLiteral("action"), memberCardActionName(action)},
                       {QStringLiteral("memberName"), memberDialogName(member)},
                       {QStringLiteral("positionId"), member.position.id()}};
}

}  // namespace

TeamViewModel::TeamViewModel(QObject* parent)
    : ViewModel(logTeam, parent),
      m_active(new RowListModel(kCardRoles, this)),
      m_deactivated(new RowListModel(kCardRoles, this))
{
}

void TeamViewModel::started()
{
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) {
        m_l10n = next;
        rebuildRows();
    });
    follow(canInviteProvider, [this](const di::AsyncValue<bool>& next) {
        const TeamRight right = TeamRight::of(next);
        // The same answer again ends here, so a repeated check does not reset the rows.
        if (right.canInvite == m_canInvite && right.ownerOnly == m_ownerOnly)
            return;
        m_canInvite = right.canInvite;
        m_ownerOnly = right.ownerOnly;
        rebuildRows();
        Q_EMIT changed();
    });
    follow(sessionProvider, [this](const di::AsyncValue<Session>& next) {
        const std::optional<QString> email = currentUserEmailOf(next);
        // Session updates that leave the address as it was are dropped. A new address can make
        // another card the user's own, so the actions are worked out again.
        if (email == m_currentEmail)
            return;
        m_currentEmail = email;
        rebuildRows();
        Q_EMIT changed();
    });
    follow(teamMembersProvider, [this](const di::AsyncValue<QList<TeamMember>>& next) { apply(next); });
}

void TeamViewModel::apply(const di::AsyncValue<QList<TeamMember>>& value)
{
    m_refreshing = value.isLoading();
    // "Try again": the error view stays until the answer, never the list from before the failure.
    AsyncState::Facts facts = AsyncState::factsOf(value);
    facts.retrying = m_rereading;
    // Must be read before m_phase is assigned below: it tells whether the error view was up before
    // this state came in.
    facts.showsError = m_phase == QLatin1String("error");
    m_phase = AsyncState::decide(facts);
    // Tested first, so an error wins over a list still held beside it. m_members is left as it
    // was.
    if (value.hasError()) {
        m_error = errorText(value.error());
        m_errorKind = AsyncState::kindName(value.error());
        m_rereading = false;
    } else if (m_phase == QLatin1String("error")) {
        // The retry runs behind the error view.
    } else if (value.hasValue()) {
        // Also while it is read again: the list stays until the new answer replaces it.
        m_error.clear();
        m_errorKind.clear();
        // While loading, the rows and the mark of the re-read stay; a settled answer replaces the
        // list and ends the re-read.
        if (!value.isLoading()) {
            m_members = *value.value();
            m_rereading = false;
            rebuildRows();
        }
    } else {
        // A first read, or one after a session change, whose list may not be shown under the new one.
        m_members.clear();
        // With no members this empties both sections and sets the form back to "empty".
        rebuildRows();
    }
    Q_EMIT changed();
}

void TeamViewModel::rebuildRows()
{
    const TeamContent content = TeamContent::of(m_members);
    // The form needs no texts, so it is set even before the language is there.
    m_form = content.form == TeamContent::Form::lists ? QStringLiteral("lists") : QStringLiteral("empty");
    // Without a language the rows wait; its callback in started() runs this method again.
    if (!m_l10n)
        return;
    QList<QVariantMap> active;
    // The address and the right feed each card's action, which is why a change in either comes
    // through here although the list is the same.
    const auto row = [this](const TeamMember& member) {
        return rowOf(member, *m_l10n, memberCardActionOf(member, m_currentEmail, m_canInvite));
    };
    for (const TeamMember& member : content.active)
        active.append(row(member));
    QList<QVariantMap> deactivated;
    for (const TeamMember& member : content.deactivated)
        deactivated.append(row(member));
    // Both models are set in the same pass, so a member whose access changed leaves one section
    // and joins the other together.
    m_active->setRows(std::move(active));
    m_deactivated->setRows(std::move(deactivated));
}

void TeamViewModel::refresh()
{
    // Set before the invalidation, because the loading state may reach apply() at once, and
    // without the mark it would not count as a retry.
    m_rereading = true;
    act("Staff not read again", [](di::Container& c) { c.invalidate(teamMembersProvider); });
}
