#pragma once
// The warehouse feature's providers.

#include "core/di/container.h"
#include "features/warehouse/data/receiving_repository.h"
#include "features/warehouse/data/stock_repository.h"

#include <memory>

// Rebuilt with the client (sign-in, sign-out, another server).
extern const di::Provider<std::shared_ptr<StockRepository>> stockRepositoryProvider;

// The purchasing work lists, read while a dialog watches them and let go when none does, so each
// opening reads afresh.
extern const di::FutureProvider<QList<OrderableMaterialRequest>> orderableMaterialRequestsProvider;
extern const di::FutureProvider<QList<ReceivablePurchaseOrder>> receivablePurchaseOrdersProvider;
