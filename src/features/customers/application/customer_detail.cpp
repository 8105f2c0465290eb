#include "features/customers/application/customer_detail.h"

#include "features/customers/application/customers_controller.h"

namespace {

QCoro::Task<Customer> readCustomer(std::shared_ptr<CustomerRepository> repository, QString name)
{
    co_return co_await repository->fetchOne(std::move(name));
}

}  // namespace

// The coroutine holds the repository itself: a session change may drop the provider's copy
// while a read is on its way.
constinit const di::Family<di::FutureProvider<Customer>, QString> customerDetailProvider(
    u"customerDetailProvider",
    [](di::Ref ref, const QString& name) { return readCustomer(ref.watch(customerRepositoryProvider), name); },
    di::Lifetime::KeepAlive);
