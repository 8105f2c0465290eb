#pragma once
// The paged list of a searchable CRM list (deals, leads) for the filter it was made with. Its provider
// watches the filter and the repository, so any change of either makes a new controller, which
// starts again from the first page:
//
//   using DealsController = CrmListController<Deal, DealRepository>;
//   dealsControllerProvider: std::make_shared<DealsController>(ref.watch(dealFilterProvider),
//                                                              ref.watch(dealRepositoryProvider))
//
// `Repository::fetchPage(offset, search, status)` always asks for 20 rows, the base's page size.

#include "core/crm/crm_filter.h"
#include "core/pagination/paged_list_controller.h"

#include <memory>

template <class Record, class Repository>
class CrmListController : public PagedListController<Record> {
public:
    CrmListController(CrmFilter filter, std::shared_ptr<Repository> repository)
        : m_filter(std::move(filter)), m_repository(std::move(repository)) {}

    const CrmFilter& filter() const { return m_filter; }

protected:
    QCoro::Task<QList<Record>> fetchPage(int offset, int) override
    {
        // Copied before the wait: the base keeps this controller alive, but not its members' values.
        const std::shared_ptr<Repository> repository = m_repository;
        const CrmFilter filter = m_filter;
        co_return co_await repository->fetchPage(offset, filter.search, filter.status);
    }

private:
    CrmFilter m_filter;
    std::shared_ptr<Repository> m_repository;
};
