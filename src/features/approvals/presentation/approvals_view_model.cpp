/*
 * Words each pending action as a card and carries the user's decisions to the approvals
 * controller. started() follows the language and calls bind(), which has every listed action
 * turned into a role map by ApprovalCardContent::of and remembered by name in m_actions. approve()
 * and reject() both lead to decide(), which looks the name up there, so only an action that has
 * been listed can be decided. m_busy holds the names being sent and blocks a second decision on
 * them.
 */
#include "features/approvals/presentation/approvals_view_model.h"

#include "core/design/status_colors.h"
#include "core/design/widgets/app_feedback.h"
#include "core/format/formatting.h"
#include "core/logging/log_categories.h"
#include "core/time/clock.h"
#include "features/approvals/application/approvals_controller.h"
#include "l10n/app_localizations.h"

#include <QPointer>

ApprovalCardContent ApprovalCardContent::of(const PendingAction& action, const QDateTime& now,
                                            const AppLocalizations& l10n)
{
    ApprovalCardContent c;
    c.agentSkill = action.agentSkill;
    c.expired = action.isExpiredAt(now);
    // The time can pass while the server still says pending, so the clock overrules the chip. An
    // approved or rejected action keeps its own chip after its expiry, although `expired` is true
    // for it too.
    if (c.expired && action.status == PendingActionStatus::pending) {
        c.chipLabel = l10n.text(QStringLiteral("approvalsStatusExpired"));
        c.chipIntent = statusIntentName(StatusIntent::neutral);
    } else {
        c.chipLabel = PendingActionStatusLabel::label(action.status, l10n);
        c.chipIntent = statusIntentName(action.status.intent());
    }
    // The name decides whether there is a line: a type alone gives none, and a name alone loses
    // the leading space through the trim.
    if (action.entityName)
        c.entityLine = (action.entityType.value_or(QString()) + QLatin1Char(' ') + *action.entityName).trimmed();
    if (action.expiresAt) {
        const QString when = formatting::date(*action.expiresAt, QStringLiteral("MMMdHm"), l10n.localeName());
        c.expiryText = l10n.format(c.expired ? QStringLiteral("approvalsExpiredAt") : QStringLiteral("approvalsExpiresAt"),
                                   {{QStringLiteral("when"), when}});
    }
    if (action.preview && action.preview->isNotEmpty()) {
        if (action.preview->title)
            c.previewTitle = action.preview->title->trimmed();
        for (const ActionPreviewField& field : action.preview->fields)
            if (!field.label.trimmed().isEmpty() && !field.value.trimmed().isEmpty())
                c.previewRows.append(field);
        // Judged after the filtering, not from isNotEmpty(): a preview without a title whose rows
        // all have blank values passes the outer test but shows nothing.
        c.showsPreview = !c.previewTitle.isEmpty() || !c.previewRows.isEmpty();
    }
    // At the exact moment of expiry the buttons are still there, because isExpiredAt is true only
    // after it.
    c.showsButtons = action.status == PendingActionStatus::pending && !c.expired;
    return c;
}

// The role names are repeated as keys of the map built in bind(), so a role is added or renamed in
// both places. The model is a child of this object and is deleted with it.
ApprovalsViewModel::ApprovalsViewModel(QObject* parent)
    : ViewModel(logAssistant, parent),
      m_rows(new PagedListModel({"name", "agentSkill", "entityLine", "chipLabel", "chipIntent", "expired", "expiryText",
                                 "previewTitle", "previewRows", "showsPreview", "showsButtons"},
                                this))
{
}

void ApprovalsViewModel::started()
{
    // The rows are worded in the active language: a switch words them again.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) {
        // Stored before bind(), which returns early without it and whose row function dereferences
        // it.
        m_l10n = next;
        bind();
    });
}

void ApprovalsViewModel::bind()
{
    di::Container* c = container();
    if (!c || !m_l10n)
        return;
    guarded("Approvals not listed", [&] {
        // The row function runs again at later rebuilds, after bind() has returned, so it holds
        // the container pointer by value and not by reference to the local.
        bindPagedList(*c, approvalsControllerProvider, m_rows, [this, c](const PendingAction& action) {
            // Inserting under a known name replaces the entry, so a decision is sent with the
            // action as last listed.
            m_actions.insert(action.name, action);
            // Read at every rebuild of the rows, as the card's expiry is.
            const QDateTime now = c->read(clockProvider)();
            const ApprovalCardContent content = ApprovalCardContent::of(action, now, *m_l10n);
            // The fields are plain structs without Qt properties, so each becomes a map that QML
            // can read by key.
            QVariantList preview;
            for (const ActionPreviewField& field : content.previewRows)
                preview.append(QVariantMap{{QStringLiteral("label"), field.label}, {QStringLiteral("value"), field.value}});
            return QVariantMap{{QStringLiteral("name"), action.name},
                               {QStringLiteral("agentSkill"), content.agentSkill},
                               {QStringLiteral("entityLine"), content.entityLine},
                               {QStringLiteral("chipLabel"), content.chipLabel},
                               {QStringLiteral("chipIntent"), content.chipIntent},
                               {QStringLiteral("expired"), content.expired},
                               {QStringLiteral("expiryText"), content.expiryText},
                               {QStringLiteral("previewTitle"), content.previewTitle},
                               {QStringLiteral("previewRows"), preview},
                               {QStringLiteral("showsPreview"), content.showsPreview},
                               {QStringLiteral("showsButtons"), content.showsButtons}};
        });
    });
}

void ApprovalsViewModel::approve(const QString& name)
{
    decide(name, true, std::nullopt);
}

void ApprovalsViewModel::reject(const QString& name, const QString& reason)
{
    const QString trimmed = reason.trimmed();
    // A blank reason becomes no reason at all, the same value that approve() passes.
    decide(name, false, trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed));
}

void ApprovalsViewModel::decide(const QString& name, bool approve, std::optional<QString> reason)
{
    // A second click while the first decision is on its way sends nothing.
    if (m_busy.contains(name) || !m_actions.contains(name) || !container())
        return;
    // A copy, because a rebuild may replace the entry in m_actions while the decision is on its
    // way.
    const PendingAction action = m_actions.value(name);
    // The notice is told once the row is usable again.
    const auto notice = std::make_shared<ApprovalNotice>();
    // The sending step fills the notice and the closing step reads it. They run at different
    // times, after decide() has returned, so both hold it through a shared pointer.
    launchKeyedAction(
        "Decision not sent", m_busy, action.name, [this] { Q_EMIT busyChanged(); },
        [action, approve, reason, notice](di::Container& c) -> QCoro::Task<void> {
            const auto inbox = c.notifier(approvalsControllerProvider);
            *notice = co_await inbox->decide(action, approve, reason);
        },
        [this, notice] {
            // An ignored decision ends silently: no signal and no notice.
            if (notice->kind == ApprovalNotice::Kind::Ignored)
                return;
            Q_EMIT told(notice->text, notice->kind == ApprovalNotice::Kind::Failure);
            AppFeedback::showDone(this, notice->text);
        });
}
