#pragma once
// The channel settings' providers.

#include "core/di/container.h"
#include "features/channel_settings/data/channel_settings_repository.h"

// Both channels' state. Kept for the run: reopening the screen shows the status read earlier without
// asking again; it is read anew only when invalidated (after a channel action that went through, or
// the screen's "Try again") or when a change of session makes a new repository.
extern const di::FutureProvider<ChannelSettingsStatus> channelStatusProvider;

// The outside chat accounts that have written to the bots. Kept for the run as the status is; read
// anew when invalidated (after every link or unlink, whatever its outcome, or the section's "Try
// again") or when a change of session makes a new repository.
extern const di::FutureProvider<QList<ChannelIdentity>> channelIdentitiesProvider;
