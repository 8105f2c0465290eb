#pragma once
// The integration settings' providers.

#include "core/di/container.h"
#include "features/integration_settings/data/integration_settings_repository.h"

// The status of both services. Kept for the run: reopening the screen shows the status read
// earlier without asking again; it is read anew only when invalidated (after a save, a delete or
// the screen's "Try again") or when a change of session makes a new repository.
extern const di::FutureProvider<IntegrationStatus> integrationStatusProvider;
