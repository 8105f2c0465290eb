#pragma once
// The production feature's providers.

#include "core/di/container.h"
#include "features/production/data/work_order_repository.h"

#include <memory>

// Rebuilt with the client (sign-in, sign-out, another server), and with it everything that reads
// work orders through it.
extern const di::Provider<std::shared_ptr<WorkOrderRepository>> workOrderRepositoryProvider;
