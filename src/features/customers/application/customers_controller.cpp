/*
 * Wires the customers list to its inputs: the client feeds the repository, and the repository and
 * the search text feed the list controller. Both are watched, so a new value of either makes a new
 * controller bound to that search.
 */
#include "features/customers/application/customers_controller.h"

#include "core/api/api_providers.h"

void CustomerSearchNotifier::set(std::optional<QString> search)
{
    // "" becomes none, so a field typed empty and a search cleared outright give the list the same
    // state.
    if (search && search->isEmpty())
        search.reset();
    setState(std::move(search));
}

constinit const di::Provider<std::shared_ptr<CustomerRepository>> customerRepositoryProvider(
    u"customerRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<CustomerRepository>(ref.watch(frappeClientProvider)); });

constinit const di::NotifierProvider<CustomerSearchNotifier> customerSearchProvider(
    u"customerSearchProvider", [](di::Ref) { return std::make_shared<CustomerSearchNotifier>(); },
    [](CustomerSearchNotifier&, di::Ref) { return std::optional<QString>(); });

constinit const di::NotifierProvider<CustomersController> customersControllerProvider(
    u"customersControllerProvider",
    [](di::Ref ref) {
        return std::make_shared<CustomersController>(ref.watch(customerSearchProvider),
                                                     ref.watch(customerRepositoryProvider));
    },
    PagedListController<Customer>::start);
