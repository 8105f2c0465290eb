#pragma once
#include "core/di/container.h"
#include "core/navigation/router.h"

#include <memory>

// Builds the one router of a run; it follows routerAuthStateProvider for as long as it lives.
std::shared_ptr<Router> createRouter(di::Ref ref);

extern const di::Provider<std::shared_ptr<Router>> routerProvider;
