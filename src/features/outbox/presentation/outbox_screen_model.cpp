#include "features/outbox/presentation/outbox_screen_model.h"

#include "core/outbox/outbox_providers.h"
#include "core/outbox/presentation/outbox_banner_model.h"
#include "l10n/app_localizations.h"

#include <QVariantMap>

OutboxScreenContent OutboxScreenContent::of(const OutboxSnapshot& snapshot, const AppLocalizations& l10n)
{
    OutboxScreenContent c;
    c.empty = snapshot.isEmpty();
    c.showsSendNow = !snapshot.pending.isEmpty();
    c.showsRemoveAll = snapshot.rejected.size() >= 2;
    if (!snapshot.pending.isEmpty())
        c.pendingTitle = l10n.format(QStringLiteral("outboxWaitingSection"),
                                     {{QStringLiteral("count"), QString::number(snapshot.pending.size())}});
    if (!snapshot.rejected.isEmpty())
        c.refusedTitle = l10n.format(QStringLiteral("outboxRefusedSection"),
                                     {{QStringLiteral("count"), QString::number(snapshot.rejected.size())}});
    int position = 0;
    for (const auto& command : snapshot.pending)
        c.pending.append({++position, describeCommand(command.path, command.params, l10n)});
    for (const auto& refusal : snapshot.rejected) {
        const QString why = refusal.reason && !refusal.reason->trimmed().isEmpty()
                                ? *refusal.reason
                                : l10n.text(QStringLiteral("errorViewGeneric"));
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
}  // namespace

QVariantList OutboxScreenModel::pending() const
{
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

OutboxScreenModel::OutboxScreenModel(QObject* parent) : ViewModel(logOutbox, parent) {}

void OutboxScreenModel::started()
{
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) {
        m_l10n = next;
        rebuild();
    });
    // The stream's latest snapshot, or the outbox's own until the stream delivers one.
    if (container() && guarded("No outbox", [this] { m_snapshot = container()->read(mutationOutboxProvider)->snapshot(); }))
        follow(mutationOutboxSnapshotProvider, [this](const di::AsyncValue<OutboxSnapshot>& next) {
            if (next.hasValue()) {
                m_snapshot = *next.value();
                rebuild();
            }
        });
    rebuild();
}

void OutboxScreenModel::rebuild()
{
    if (!m_l10n)
        return;
    m_content = OutboxScreenContent::of(m_snapshot, *m_l10n);
    Q_EMIT changed();
}

void OutboxScreenModel::sendNow()
{
    if (auto* c = container())
        flushOutboxNow(*c);
}

// The outbox's own coroutines run to their end without this screen.
void OutboxScreenModel::dismiss(const QString& key)
{
    launch("Refused command not removed",
           [key](di::Container& c) { return c.read(mutationOutboxProvider)->dismissRejected(key); });
}

void OutboxScreenModel::clearRejected()
{
    launch("Refused commands not removed",
           [](di::Container& c) { return c.read(mutationOutboxProvider)->clearRejected(); });
}
