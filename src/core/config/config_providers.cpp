#include "core/config/config_providers.h"

const di::Provider<AppConfig> appConfigProvider(QStringLiteral("appConfigProvider"),
                                                [](di::Ref) -> AppConfig {
    throw StateError(QStringLiteral("override appConfigProvider"));
});

const di::Provider<std::shared_ptr<Preferences>> sharedPreferencesProvider(
    QStringLiteral("sharedPreferencesProvider"), [](di::Ref) -> std::shared_ptr<Preferences> {
        throw StateError(QStringLiteral("override sharedPreferencesProvider"));
    });
