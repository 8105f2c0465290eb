/*
 * Feeds the queue screen from two followed sources, the active texts and the outbox's snapshots.
 * Either one arriving stores its value and calls rebuild, which derives the whole content afresh,
 * fills the two row models and then emits changed. The actions reach the outbox through the
 * container and do not edit the rows themselves; a removed command leaves the screen with the next
 * snapshot.
 */
#include "features/outbox/presentation/outbox_view_model.h"

#include "core/outbox/outbox_providers.h"
#include "core/outbox/outbox_reasons.h"
#include "l10n/app_localizations.h"

#include <QVariantMap>

OutboxScreenContent OutboxScreenContent::of(const OutboxSnapshot& snapshot, const AppLocalizations& l10n)
{
    OutboxScreenContent c;
    c.empty = snapshot.isEmpty();
    c.showsSendNow = !snapshot.pending.isEmpty();
    // A lone refusal has its own remove action, so removing all is offered from two refusals
    // upwards.
    c.showsRemoveAll = snapshot.rejected.size() >= 2;
    if (!snapshot.pending.isEmpty())
        c.pendingTitle = l10n.format(QStringLiteral("outboxWaitingSection"),
                                     {{QStringLiteral("count"), QString::number(snapshot.pending.size())}});
    if (!snapshot.rejected.isEmpty())
        c.refusedTitle = l10n.format(QStringLiteral("outboxRefusedSection"),
                                     {{QStringLiteral("count"), QString::number(snapshot.rejected.size())}});
    if (snapshot.unreadablePart) {
        c.unreadableTitle = l10n.text(QStringLiteral("outboxUnreadableTitle"));
        c.unreadableMessage = l10n.text(QStringLiteral("outboxUnreadableMessage"));
    }
    // The position is counted here rather than stored with the command, so once the first of three
    // has gone, the other two become 1 and 2 at the next rebuild.
    int position = 0;
    for (const auto& command : snapshot.pending)
        c.pending.append({++position, describeCommand(command.path, command.params, l10n)});
    for (const auto& refusal : snapshot.rejected) {
        // A reason with visible text goes through outbox_reasons::shown, which is given the texts
        // for the active language; a missing or blank one, such as "  ", becomes the general
        // failure text.
        const QString why = refusal.reason && !refusal.reason->trimmed().isEmpty()
                                ? outbox_reasons::shown(*refusal.reason, l10n)
                                : l10n.text(QStringLiteral("somethingWentWrong"));
        c.refused.append({refusal.command.key, describeCommand(refusal.command.path, refusal.command.params, l10n),
                          l10n.format(QStringLiteral("outboxRefusedReason"), {{QStringLiteral("reason"), why}})});
    }
    return c;
}

namespace {
// Holds the roles both lists share. The names must match those given to the row models in the
// constructor; each list adds its own roles in rebuild.
QVariantMap infoMap(const OutboxCommandInfo& info)
{
    return {{QStringLiteral("title"), info.title},
            {QStringLiteral("icon"), info.icon},
            {QStringLiteral("details"), info.details}};
}
}  // namespace

OutboxViewModel::OutboxViewModel(QObject* parent)
    : ViewModel(logOutbox, parent),
      m_pending(new RowListModel({"position", "title", "icon", "details"}, this)),
      m_refused(new RowListModel({"key", "title", "icon", "details", "reason"}, this))
{
}

void OutboxViewModel::started()
{
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) {
        // The descriptions are stored as finished words, so a change of language has to rebuild
        // them from the kept snapshot.
        m_l10n = next;
        rebuild();
    });
    // The stream's latest snapshot, or the outbox's own until the stream delivers one.
    if (container() && guarded("No outbox", [this] { m_snapshot = container()->read(mutationOutboxProvider)->snapshot(); }))
        follow(mutationOutboxSnapshotProvider, [this](const di::AsyncValue<OutboxSnapshot>& next) {
            // States without a value, such as a first load or a failure, are passed over and the
            // last known queue stays visible.
            if (next.hasValue()) {
                m_snapshot = *next.value();
                rebuild();
            }
        });
    // Runs whichever way the setup went: without a container, or when reading the outbox failed,
    // the stream is not followed and this call presents the snapshot held so far.
    rebuild();
}

void OutboxViewModel::rebuild()
{
    // The snapshot may come before the texts. It is then only kept, and the texts' own arrival
    // builds the content from it.
    if (!m_l10n)
        return;
    m_content = OutboxScreenContent::of(m_snapshot, *m_l10n);
    QList<QVariantMap> pending;
    for (const auto& p : m_content.pending) {
        QVariantMap row = infoMap(p.info);
        row.insert(QStringLiteral("position"), p.position);
        pending.append(row);
    }
    QList<QVariantMap> refused;
    for (const auto& r : m_content.refused) {
        QVariantMap row = infoMap(r.info);
        row.insert(QStringLiteral("key"), r.key);
        row.insert(QStringLiteral("reason"), r.reason);
        refused.append(row);
    }
    // Both models are filled before the signal goes out, so whoever reacts to changed finds rows,
    // titles and flags from the same snapshot.
    m_pending->setRows(std::move(pending));
    m_refused->setRows(std::move(refused));
    Q_EMIT changed();
}

void OutboxViewModel::sendNow()
{
    if (auto* c = container())
        flushOutboxNow(*c);
}

// The outbox's own coroutines run to their end without this screen.
void OutboxViewModel::dismiss(const QString& key)
{
    // The key is captured by copy, since the reference belongs to the caller and need not last as
    // long as the launched work.
    launch("Refused command not removed",
           [key](di::Container& c) { return c.read(mutationOutboxProvider)->dismissRejected(key); });
}

void OutboxViewModel::clearRejected()
{
    // Drops the refused commands only; the waiting ones are not part of this call.
    launch("Refused commands not removed",
           [](di::Container& c) { return c.read(mutationOutboxProvider)->clearRejected(); });
}
