#pragma once
// The delivery log and the work instructions in the container.
//
//   const DeliveryBoard board = co_await container.future(deliveriesProvider(QStringLiteral("Failed")));
//   invalidateDeliveries(container);   // after every command: each filter's board is read again

#include "core/di/container.h"
#include "features/deliveries/data/operations_repository.h"
#include "features/team/domain/team_models.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// Rebuilt with the client (sign-in, sign-out, another server), and with it the two reads below.
extern const di::Provider<std::shared_ptr<OperationsRepository>> operationsRepositoryProvider;

// The filters of the delivery centre, in the order of its chips; the first shows every delivery.
const QStringList& deliveryFilters();
inline const QString kAllDeliveries = QStringLiteral("All");

// One board per filter text: "All" reads without a status, any other key with the key as the status.
// Kept for the run: a filter seen before shows its last board without a request until invalidated.
extern const di::Family<di::FutureProvider<DeliveryBoard>, QString> deliveriesProvider;

// Invalidates the board of every filter: the one on screen is read again at once, the others at
// their next visit.
void invalidateDeliveries(di::Container& container);

// The work instructions, kept for the run like the boards.
extern const di::FutureProvider<QList<WorkInstructionRow>> workInstructionsProvider;

// The staff list, by which recipients, employees and the instructions' owners are named: the team
// feature's list, joined in app/composition.cpp.
extern const di::FutureProvider<QList<TeamMember>>& deliveryStaffProvider;
