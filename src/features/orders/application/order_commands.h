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

// Both commands read again what their answer changed on the server (readAgainAfterStart,
// readAgainAfterDelivery below), whichever screen sent them: the write says what it changed, so
// that a card's start also renews the order's pane beside it.
using OrderProductionStarter = std::function<QCoro::Task<StartProductionResult>(QString salesOrder)>;
extern const di::Provider<OrderProductionStarter> orderProductionStarterProvider;

using OrderDeliveryCreator = std::function<QCoro::Task<DeliveryResult>(QString salesOrder)>;
extern const di::Provider<OrderDeliveryCreator> orderDeliveryCreatorProvider;

// Whether an answer changed the order on the server: a start that started (its work orders and its
// production state); a delivery that made a note, or found the order delivered already (its notes,
// delivered share, status and warranty). A refusal, a shortage or nothing to do changed nothing.
bool startChangedOrder(const StartProductionResult& result);
bool deliveryChangedOrder(const DeliveryResult& result);

// The orders list's first page again where the list is kept (its rows shown meanwhile); a list never
// opened stays unread. For a write elsewhere that makes or changes an order (an enquiry's accepted
// quotation).
void readOrdersListAgain(di::Container& container);

// The order's reads that a start changed, read again where they are kept: the order page's order and
// work orders, and the orders list (its first page again, its rows shown meanwhile; a list never
// opened stays unread).
void readAgainAfterStart(di::Container& container, const QString& salesOrder);
// The same after a delivery: the order page's order, delivery notes and warranty, and the orders
// list. A delivery left waiting in the outbox reads the order and its notes again too: the page
// shows that nothing has gone out yet.
void readAgainAfterDelivery(di::Container& container, const QString& salesOrder);
