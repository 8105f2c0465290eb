#include "features/integration_settings/application/integration_settings_providers.h"

const di::FutureProvider<IntegrationStatus> integrationStatusProvider(
    QStringLiteral("integrationStatusProvider"),
    [](di::Ref ref) { return ref.watch(integrationSettingsRepositoryProvider)->fetchStatus(); },
    di::Lifetime::KeepAlive);
