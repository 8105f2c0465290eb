/*
 * Keeps the list of outside chat accounts ready for QML and sends the link and unlink requests
 * made from it. Answers of the followed provider enter through apply, which settles the phase, the
 * error and the kept list, and tiles builds its maps from that list whenever it is read. A link or
 * unlink finds its account by name, goes through run and ends by invalidating the provider, so a
 * change reaches the tiles through a new read and not by editing the list here. Running actions
 * are kept by name apart from the list, so a new read does not lose them.
 */
#include "features/channel_settings/presentation/channel_identities_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/logging/log_categories.h"
#include "core/presentation/async_state.h"
#include "features/channel_settings/application/channel_settings_providers.h"
#include "features/channel_settings/presentation/channel_settings_content.h"
#include "l10n/app_localizations.h"

#include <QPointer>

ChannelIdentitiesViewModel::ChannelIdentitiesViewModel(QObject* parent) : ViewModel(logSettings, parent) {}

void ChannelIdentitiesViewModel::started()
{
    // Texts and list arrive independently, and tiles stays empty until both are there, so either
    // arrival has to signal changed.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) {
        m_l10n = next;
        Q_EMIT changed();
    });
    follow(channelIdentitiesProvider, [this](const di::AsyncValue<QList<ChannelIdentity>>& next) { apply(next); });
}

void ChannelIdentitiesViewModel::apply(const di::AsyncValue<QList<ChannelIdentity>>& value)
{
    AsyncState::Facts facts = AsyncState::factsOf(value, value.hasValue() && value.value()->isEmpty());
    // The phase shown before this answer is an input of the decision, so it has to be read before
    // m_phase is overwritten below.
    facts.showsError = m_phase == QLatin1String("error");
    facts.failureDropsValue = true;
    m_phase = AsyncState::decide(facts);
    if (value.hasError()) {
        m_error = errorText(value.error());
        m_errorKind = AsyncState::kindName(value.error());
        // Without a list the names below become empty too, and a link or unlink called now finds
        // no account and does nothing.
        m_identities.reset();
    } else if (m_phase == QLatin1String("loading")) {
        // The placeholder until the answer: a first read, or one after a failure.
    } else if (value.isLoading() && m_identities) {
        // Read again behind the tiles: they stay as they are until the answer.
    } else if (value.hasValue()) {
        // The old error is cleared only here, once a value is in, so it is still held while a
        // retry is loading.
        m_identities = *value.value();
        m_error.clear();
        m_errorKind.clear();
    }
    QStringList names;
    if (m_identities) {
        for (const ChannelIdentity& identity : *m_identities)
            names << identity.name;
    }
    // Order counts: [A, B] read again as [A, B] with a new user for B signals only changed, while
    // [B, A] signals namesChanged as well. The list is already replaced at this point, so a tile
    // made for a new name finds its entry in tiles.
    if (names != m_names) {
        m_names = names;
        Q_EMIT namesChanged();
    }
    Q_EMIT changed();
}

// The pointer leads into m_identities and holds only until apply next replaces or resets the list.
// Gives null when there is no list or no such name.
const ChannelIdentity* ChannelIdentitiesViewModel::identityNamed(const QString& name) const
{
    if (!m_identities)
        return nullptr;
    for (const ChannelIdentity& identity : *m_identities) {
        if (identity.name == name)
            return &identity;
    }
    return nullptr;
}

QVariantMap ChannelIdentitiesViewModel::tiles() const
{
    QVariantMap tiles;
    if (!m_identities || !m_l10n)
        return tiles;
    for (const ChannelIdentity& identity : *m_identities) {
        const ChannelIdentityTileContent c = ChannelIdentityTileContent::of(identity, *m_l10n);
        // A name with no action under way gives "", which is also what makes busy false.
        const QString running = m_running.value(identity.name);
        tiles.insert(identity.name, QVariantMap{{QStringLiteral("title"), c.title},
                                                {QStringLiteral("displayName"), c.displayName},
                                                {QStringLiteral("user"), c.user},
                                                {QStringLiteral("supporting"), c.supporting},
                                                {QStringLiteral("canUnlink"), c.canUnlink},
                                                {QStringLiteral("busy"), !running.isEmpty()},
                                                {QStringLiteral("running"), running}});
    }
    return tiles;
}

void ChannelIdentitiesViewModel::link(const QString& name, const QString& typedUser)
{
    const ChannelIdentity* identity = identityNamed(name);
    if (!identity)
        return;
    // Copied out because the request runs in a task, during which a new read may replace the list
    // that identity points into.
    const QString channel = identity->channel;
    const QString externalId = identity->externalId;
    const QString user = linkedUserText(typedUser);
    run(name, QStringLiteral("link"), [channel, externalId, user](di::Container& c) -> QCoro::Task<void> {
        const auto repository = c.read(channelSettingsRepositoryProvider);
        QCoro::Task<void> linking = repository->link(channel, externalId, user);
        co_await std::move(linking);
    });
}

void ChannelIdentitiesViewModel::unlink(const QString& name)
{
    // Guards against a name that has left the list; whether the account is linked at all is not
    // looked at.
    if (!identityNamed(name))
        return;
    run(name, QStringLiteral("unlink"), [name](di::Container& c) -> QCoro::Task<void> {
        const auto repository = c.read(channelSettingsRepositoryProvider);
        QCoro::Task<void> unlinking = repository->unlink(name);
        co_await std::move(unlinking);
    });
}

void ChannelIdentitiesViewModel::run(const QString& name, const QString& action,
                                     std::function<QCoro::Task<void>(di::Container&)> work)
{
    // One action per account: a second one for the same name is dropped, not queued, while other
    // accounts can run theirs meanwhile.
    if (m_running.contains(name) || !container())
        return;
    m_running.insert(name, action);
    Q_EMIT changed();
    QPointer<ChannelIdentitiesViewModel> self(this);
    launch("Chat account not changed", [self, name, work = std::move(work)](di::Container& c) -> QCoro::Task<void> {
        QPointer<di::Container> container(&c);
        // The failure is swallowed so that the steps below run for both outcomes. An exception
        // leaving here would keep the name in m_running, and the tile would refuse every further
        // action.
        try {
            QCoro::Task<void> changing = work(c);
            co_await std::move(changing);
        } catch (...) {
            // No notice: the list read again shows what the server holds. Only the kind is logged.
            qCDebug(logSettings, "Chat account not changed (%s)", qPrintable(AsyncState::kindName(std::current_exception())));
        }
        if (self) {
            // The tile is freed before the list is read again, so until the answer it is usable
            // but still shows the old user.
            self->m_running.remove(name);
            Q_EMIT self->changed();
        }
        // Whatever the outcome, and also when the screen has gone meanwhile.
        if (container)
            container->invalidate(channelIdentitiesProvider);
    });
}

void ChannelIdentitiesViewModel::retry()
{
    // The phase is not touched here; the provider's new state comes back through apply.
    act("Chat accounts not read again", [](di::Container& c) { c.invalidate(channelIdentitiesProvider); });
}
