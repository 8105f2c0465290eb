/*
 * Defines two providers that have no default value: building either one throws a StateError naming
 * it, so an override must be in place before the first read.
 */
#include "core/config/config_providers.h"

constinit const di::Provider<AppConfig> appConfigProvider(u"appConfigProvider", [](di::Ref) -> AppConfig {
    throw StateError(QStringLiteral("override appConfigProvider"));
});

constinit const di::Provider<std::shared_ptr<Preferences>> sharedPreferencesProvider(
    u"sharedPreferencesProvider", [](di::Ref) -> std::shared_ptr<Preferences> {
        throw StateError(QStringLiteral("override sharedPreferencesProvider"));
    });
