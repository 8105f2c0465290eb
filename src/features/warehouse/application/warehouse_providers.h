#pragma once
// The warehouse feature's providers.

#include "core/di/container.h"
#include "features/warehouse/data/stock_repository.h"

#include <memory>

// Rebuilt with the client (sign-in, sign-out, another server).
extern const di::Provider<std::shared_ptr<StockRepository>> stockRepositoryProvider;
