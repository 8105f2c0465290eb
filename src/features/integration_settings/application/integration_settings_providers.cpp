/*
 * Joins the watched repository to one kept asynchronous status, so its readers share a single
 * fetch.
 */
#include "features/integration_settings/application/integration_settings_providers.h"

constinit const di::FutureProvider<IntegrationStatus> integrationStatusProvider(
    u"integrationStatusProvider",
    [](di::Ref ref) { return ref.watch(integrationSettingsRepositoryProvider)->fetchStatus(); },
    di::Lifetime::KeepAlive);
