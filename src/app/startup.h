#pragma once
#include "core/config/app_config.h"

// The start-up order: the UI runtime, the configuration check, the preferences store, the
// container with its overrides and retry rule, then the root view. Returns the exit code.
int runApplication(int argc, char** argv, const AppConfig& config);
