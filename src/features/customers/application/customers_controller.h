#pragma once
// The customers tab's providers: the repository, the search text and the paged list, which starts
// again from its first page whenever the search changes.

#include "core/di/container.h"
#include "core/pagination/paged_list_controller.h"
#include "features/customers/data/customer_repository.h"

#include <memory>
#include <optional>

class CustomerSearchNotifier : public di::Notifier<std::optional<QString>> {
public:
    // None for none or an empty text; anything else as typed (blanks too: the repository sends no
    // filter for them).
    void set(std::optional<QString> search);
};

class CustomersController : public PagedListController<Customer> {
public:
    CustomersController(std::optional<QString> search, std::shared_ptr<CustomerRepository> repository)
        : m_search(std::move(search)), m_repository(std::move(repository)) {}

protected:
    // The repository always reads twenty rows, the controller's page size.
    QCoro::Task<QList<Customer>> fetchPage(int offset, int limit) override;

private:
    std::optional<QString> m_search;
    std::shared_ptr<CustomerRepository> m_repository;
};

// Rebuilt with the client (sign-in, sign-out, another server).
extern const di::Provider<std::shared_ptr<CustomerRepository>> customerRepositoryProvider;
// Outlives the tab: coming back shows the same search.
extern const di::NotifierProvider<CustomerSearchNotifier> customerSearchProvider;
extern const di::NotifierProvider<CustomersController> customersControllerProvider;
