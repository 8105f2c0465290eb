#pragma once
// The customers tab's providers: the repository, the search text and the paged list, which starts
// again from its first page whenever the search changes.

#include "core/crm/crm_list_controller.h"
#include "core/di/container.h"
#include "features/customers/data/customer_repository.h"

#include <memory>
#include <optional>

class CustomerSearchNotifier : public di::Notifier<std::optional<QString>> {
public:
    // None for none or an empty text; anything else as typed (blanks too: the repository sends no
    // filter for them).
    void set(std::optional<QString> search);
};

// The customers list for the search it was made with.
using CustomersController = CrmListController<Customer, CustomerRepository, std::optional<QString>>;

// Rebuilt with the client (sign-in, sign-out, another server).
extern const di::Provider<std::shared_ptr<CustomerRepository>> customerRepositoryProvider;
// Outlives the tab: coming back shows the same search.
extern const di::NotifierProvider<CustomerSearchNotifier> customerSearchProvider;
extern const di::NotifierProvider<CustomersController> customersControllerProvider;
