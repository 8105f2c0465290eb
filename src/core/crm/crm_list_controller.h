#pragma once
// The paged list of a searchable sales list (deals, leads, quotes, customers) for the filter it was
// made with. Its provider watches the filter and the repository, so any change of either makes a new
// controller, which starts again from the first page:
//
//   using QuotesController = CrmListController<Quote, QuoteRepository, QuoteFilter>;
//   quotesControllerProvider: std::make_shared<QuotesController>(ref.watch(quoteFilterProvider),
//                                                                ref.watch(quoteRepositoryProvider))
//
// A filter with a status calls `Repository::fetchPage(offset, search, status)`; a list searched only
// (its filter the optional search text itself) calls `fetchPage(offset, search)`. The repository
// always asks for 20 rows, the base's page size. A repository whose page read is shaped otherwise
// (the sales orders' also answers a count) is read through a `Read` of the list's own:
//
//   struct OrdersPageRead {
//       QCoro::Task<QList<SalesOrder>> operator()(std::shared_ptr<SalesOrderRepository>, int offset,
//                                                OrdersFilter) const;
//   };
//   using OrdersController = CrmListController<SalesOrder, SalesOrderRepository, OrdersFilter, OrdersPageRead>;

#include "core/crm/crm_filter.h"
#include "core/pagination/paged_list_controller.h"

#include <memory>
#include <optional>
#include <type_traits>

// The page read of the lists whose repository takes the filter as it stands.
struct CrmRepositoryRead {
    template <class Repository, class Filter>
    auto operator()(std::shared_ptr<Repository> repository, int offset, Filter filter) const
    {
        if constexpr (std::is_same_v<Filter, std::optional<QString>>)
            return repository->fetchPage(offset, filter);
        else
            return repository->fetchPage(offset, filter.search, filter.status);
    }
};

template <class Record, class Repository, class Filter = CrmFilter, class Read = CrmRepositoryRead>
class CrmListController : public PagedListController<Record> {
public:
    CrmListController(Filter filter, std::shared_ptr<Repository> repository)
        : m_filter(std::move(filter)), m_repository(std::move(repository)) {}

    const Filter& filter() const { return m_filter; }

protected:
    QCoro::Task<QList<Record>> fetchPage(int offset, int) override
    {
        // Copied before the wait: the base keeps this controller alive, but not its members' values.
        const std::shared_ptr<Repository> repository = m_repository;
        const Filter filter = m_filter;
        auto page = Read{}(repository, offset, filter);
        co_return co_await std::move(page);
    }

private:
    Filter m_filter;
    std::shared_ptr<Repository> m_repository;
};
