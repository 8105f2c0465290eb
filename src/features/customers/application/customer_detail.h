#pragma once
// The customer page's reads, each kept per document name for the rest of the session: opening the
// same customer again shows what was read before at once, without a request. Only invalidating
// them (the page's pull to refresh) or a new client after a session change reads again.
//
//   auto customer = co_await container.future(customerDetailProvider(name));
//   container.invalidate(customerDetailProvider(name)); container.invalidate(customerDealsProvider(name));

#include "core/crm/crm_status.h"
#include "core/di/container.h"
#include "features/customers/domain/customer.h"
#include "features/deals/domain/deal.h"

#include <QList>
#include <QString>

extern const di::Family<di::FutureProvider<Customer>, QString> customerDetailProvider;
// At most the 20 most recently changed deals of the organisation, read by the deals repository
// (joined in app/composition.cpp).
extern const di::Family<di::FutureProvider<QList<Deal>>, QString> customerDealsProvider;
// The deal stages as the deals list names them (joined in app/composition.cpp).
extern const di::Provider<di::AsyncValue<StatusCatalog>>& customerDealStatusCatalogProvider;
