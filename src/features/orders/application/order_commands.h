#pragma once
// The two write commands of the order screens: starting production (the production feature's) and
// creating a delivery (the warehouse feature's). Both go through the mutation outbox, so a command
// that cannot reach the server waits on the device with its idempotency key and is described on
// the outbox screen by the feature that owns it. Declared here, where the buttons use them, and
// defined in app/composition.cpp over the owners' repository providers; read at each press, so the
// repository is always the current session's.
//
//   const OrderProductionStarter start = container.read(orderProductionStarterProvider);
//   const StartProductionResult result = co_await start(name);  // or throws MutationQueued

#include "core/di/container.h"
#include "features/production/domain/start_production_result.h"
#include "features/warehouse/domain/delivery_result.h"

#include <QString>
#include <functional>

using OrderProductionStarter = std::function<QCoro::Task<StartProductionResult>(QString salesOrder)>;
extern const di::Provider<OrderProductionStarter> orderProductionStarterProvider;

using OrderDeliveryCreator = std::function<QCoro::Task<DeliveryResult>(QString salesOrder)>;
extern const di::Provider<OrderDeliveryCreator> orderDeliveryCreatorProvider;
