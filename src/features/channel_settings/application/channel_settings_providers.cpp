#include "features/channel_settings/application/channel_settings_providers.h"

const di::FutureProvider<ChannelSettingsStatus> channelStatusProvider(
    QStringLiteral("channelStatusProvider"),
    [](di::Ref ref) { return ref.watch(channelSettingsRepositoryProvider)->status(); },
    di::Lifetime::KeepAlive);

const di::FutureProvider<QList<ChannelIdentity>> channelIdentitiesProvider(
    QStringLiteral("channelIdentitiesProvider"),
    [](di::Ref ref) { return ref.watch(channelSettingsRepositoryProvider)->identities(); },
    di::Lifetime::KeepAlive);
