#pragma once
// What the order page's sections keep in the container alike: the read of one section per order
// name (released once no section shows it, so each visit reads it again), and actions that send
// through the section's repository and, after a success, read the section again.
//
//   constinit const di::Family<di::FutureProvider<OrderWarranty>, QString> orderWarrantyProvider =
//       orderSectionRead<orderWarrantyRepositoryProvider, &OrderWarrantyRepository::fetchWarranty>(
//           u"orderWarrantyProvider");
//
//   return sendThenReread<Json>(m_container, orderWarrantyRepositoryProvider, orderWarrantyProvider, order,
//                               [=](const OrderWarrantyRepository& r) { return r.claimWarranty(order, code, text); },
//                               QStringLiteral("The warranty actions outlived their container."));

#include "core/config/app_config.h"
#include "core/di/container.h"

#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <utility>

namespace order_sections {

// The coroutine holds the repository itself: a session change may drop the provider's copy while
// the read is on its way.
template <class T, class Repository>
QCoro::Task<T> fetchWith(std::shared_ptr<Repository> repository, QCoro::Task<T> (Repository::*fetch)(QString) const,
                         QString orderName)
{
    QCoro::Task<T> read = ((*repository).*fetch)(std::move(orderName));
    co_return co_await std::move(read);
}

// What a section's read gives, from the repository's method that reads it.
template <class Fetch>
struct SectionOf;
template <class T, class Repository>
struct SectionOf<QCoro::Task<T> (Repository::*)(QString) const> {
    using Type = T;
};

}  // namespace order_sections

// One read per order name, named "<name>(<order>)": `fetch` of the session's repository
// (`repository`, a provider of it).
template <const auto& repository, auto fetch>
constexpr di::Family<di::FutureProvider<typename order_sections::SectionOf<decltype(fetch)>::Type>, QString>
orderSectionRead(QStringView name)
{
    return {name, [](di::Ref ref, const QString& order) {
                return order_sections::fetchWith(ref.watch(repository), fetch, order);
            }};
}

// Sends through the repository of this moment, then reads the order's section (`read(orderName)`)
// again; a failure passes to the caller unchanged and reads nothing again. The container guard is
// copied before the first suspension and nothing of the caller is touched afterwards: an actions
// controller is a provider's value and may be replaced while it waits, and a card closed meanwhile
// may take the container with it, which leaves nothing to read again. Without a container: a
// StateError saying `outlived`.
template <class T, class Repository, class Read, class Send>
QCoro::Task<T> sendThenReread(QPointer<di::Container> container,
                              const di::Provider<std::shared_ptr<Repository>>& repository, const Read& read,
                              QString orderName, Send send, QString outlived)
{
    if (!container)
        throw StateError(outlived);
    const std::shared_ptr<Repository> current = container->read(repository);
    QCoro::Task<T> sent = send(*current);
    T answer = co_await std::move(sent);
    if (container)
        container->invalidate(read(orderName));
    co_return answer;
}
