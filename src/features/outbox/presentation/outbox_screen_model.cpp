/*
 * Keeps the outbox's latest snapshot and the current texts, and turns the two into ready-to-show
 * content whenever either changes. Subscriptions begin in componentComplete, and each delivery
 * ends in rebuild, which replaces the content and emits changed; the list getters then convert it
 * to maps for QML. The actions go straight to the outbox and leave the content alone, so their
 * effect shows once a new snapshot comes in.
 */
#include "features/outbox/presentation/outbox_screen_model.h"

#include "core/di/qml_bridge.h"
#include "core/outbox/outbox_providers.h"
#include "core/outbox/presentation/outbox_banner_model.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QVariantMap>

OutboxScreenContent OutboxScreenContent::of(const OutboxSnapshot& snapshot, const AppLocalizations& l10n)
{
    OutboxScreenContent c;
    c.empty = snapshot.isEmpty();
    c.showsSendNow = !snapshot.pending.isEmpty();
    // One refusal can be removed by its own key, so the collective action appears from the second
    // on: 1 gives false, 2 gives true.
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
    // Incremented before use, so three waiting commands are numbered 1, 2, 3; refused commands
    // take no number.
    int position = 0;
    for (const auto& command : snapshot.pending)
        c.pending.append({++position, describeCommand(command.path, command.params, l10n)});
    for (const auto& refusal : snapshot.rejected) {
        // A reason that is absent, empty or only blanks gives way to the generic error text, so
        // the line below never ends without an explanation. Any other reason is shown as received,
        // untrimmed.
        const QString why = refusal.reason && !refusal.reason->trimmed().isEmpty()
                                ? *refusal.reason
                                : l10n.text(QStringLiteral("errorViewGeneric"));
        // The key travels with the row because dismiss needs it to name the command to remove.
        c.refused.append({refusal.command.key, describeCommand(refusal.command.path, refusal.command.params, l10n),
                          l10n.format(QStringLiteral("outboxRefusedReason"), {{QStringLiteral("reason"), why}})});
    }
    return c;
}

namespace {
QVariantMap infoMap(const OutboxCommandInfo& info)
{
    return {{QStringLiteral("title"), info.title},
            {QStringLiteral("icon"), info.icon},
            {QStringLiteral("details"), info.details}};
}

// The outbox's own coroutines run to their end without this screen; nothing may escape them.
QCoro::Task<void> runDetached(QCoro::Task<void> task, const char* what)
{
    try {
        // The task is moved into this coroutine's own frame, which keeps it alive after the caller
        // has returned. The label is a bare pointer and must outlive the wait, as the string
        // literals passed here do.
        co_await std::move(task);
    } catch (const std::exception& e) {
        qDebug() << what << e.what();
    }
}
}  // namespace

QVariantList OutboxScreenModel::pending() const
{
    // Built anew at each read from m_content, so a list QML already holds does not change; the
    // changed signal tells it to read again.
    QVariantList list;
    for (const auto& p : m_content.pending) {
        QVariantMap row = infoMap(p.info);
        row.insert(QStringLiteral("position"), p.position);
        list.append(row);
    }
    return list;
}

QVariantList OutboxScreenModel::refused() const
{
    QVariantList list;
    for (const auto& r : m_content.refused) {
        QVariantMap row = infoMap(r.info);
        row.insert(QStringLiteral("key"), r.key);
        row.insert(QStringLiteral("reason"), r.reason);
        list.append(row);
    }
    return list;
}

void OutboxScreenModel::componentComplete()
{
    // Looked up once QML has completed the object. Without a container nothing is followed, and
    // the three actions return without doing anything.
    m_container = di::containerOf(this);
    if (!m_container)
        return;
    try {
        // The texts are subscribed to before the outbox is touched, so if reading the outbox
        // throws, this subscription is already in place and the screen can still be built in
        // words.
        m_texts = m_container->listen(
            appLocalizationsProvider,
            [this](const auto&, const std::shared_ptr<const AppLocalizations>& next) {
                m_l10n = next;
                rebuild();
            },
            true);
        // The stream's latest snapshot, or the outbox's own until the stream delivers one.
        m_snapshot = m_container->read(mutationOutboxProvider)->snapshot();
        m_snapshots = m_container->listen(
            mutationOutboxSnapshotProvider,
            [this](const auto&, const di::AsyncValue<OutboxSnapshot>& next) {
                // A loading or failed state that carries no value leaves the previous snapshot on
                // show instead of blanking the screen.
                if (next.hasValue()) {
                    m_snapshot = *next.value();
                    rebuild();
                }
            },
            true);
    } catch (const std::exception& e) {
        qDebug() << "Outbox screen without an outbox:" << e.what();
    }
    // Shows the snapshot read directly from the outbox even if the stream has delivered nothing,
    // and also runs after a caught failure.
    rebuild();
}

void OutboxScreenModel::rebuild()
{
    // Every title and description needs the texts, so until they arrive the content stays at its
    // defaults and no signal is sent.
    if (!m_l10n)
        return;
    m_content = OutboxScreenContent::of(m_snapshot, *m_l10n);
    Q_EMIT changed();
}

void OutboxScreenModel::sendNow()
{
    if (m_container)
        flushOutboxNow(*m_container);
}

void OutboxScreenModel::dismiss(const QString& key)
{
    if (!m_container)
        return;
    try {
        // QCoro starts a task at the call and lets it run on when the returned handle is dropped,
        // so the removal continues without being awaited here.
        runDetached(m_container->read(mutationOutboxProvider)->dismissRejected(key), "Refused command not removed:");
    } catch (const std::exception& e) {
        // Catches what is thrown before runDetached takes over, such as a failed provider read;
        // errors during the removal itself are caught inside runDetached.
        qDebug() << "Refused command not removed:" << e.what();
    }
}

void OutboxScreenModel::clearRejected()
{
    if (!m_container)
        return;
    try {
        runDetached(m_container->read(mutationOutboxProvider)->clearRejected(), "Refused commands not removed:");
    } catch (const std::exception& e) {
        qDebug() << "Refused commands not removed:" << e.what();
    }
}
