#pragma once
#include "core/config/app_config.h"
#include "core/di/container.h"
#include "core/settings/preferences.h"

// The validated build configuration; main overrides it with the instance it checked.
extern const di::Provider<AppConfig> appConfigProvider;
// The one handle to the preferences store; has no value unless main (or a test) overrides it.
extern const di::Provider<std::shared_ptr<Preferences>> sharedPreferencesProvider;
