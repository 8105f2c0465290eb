/*
 * Both providers call the repository through watch rather than holding on to one, which ties each
 * stored answer to the repository that gave it.
 */
#include "features/channel_settings/application/channel_settings_providers.h"

constinit const di::FutureProvider<ChannelSettingsStatus> channelStatusProvider(
    u"channelStatusProvider",
    [](di::Ref ref) { return ref.watch(channelSettingsRepositoryProvider)->status(); },
    di::Lifetime::KeepAlive);

constinit const di::FutureProvider<QList<ChannelIdentity>> channelIdentitiesProvider(
    u"channelIdentitiesProvider",
    [](di::Ref ref) { return ref.watch(channelSettingsRepositoryProvider)->identities(); },
    di::Lifetime::KeepAlive);
