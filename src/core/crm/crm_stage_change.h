#pragma once
// Moving a lead or a deal to another stage: the server call both share, and the stage sheet's whole
// decision around it.

#include "core/api/frappe_client.h"
#include "core/di/container.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace crm {

// Sets the document's "status" with a POST of frappe.client.set_value; the answer is not read.
// Sent at once, never queued. Throws the client's FrappeException kinds.
QCoro::Task<void> setStatus(std::shared_ptr<FrappeClient> client, QString doctype, QString name, QString status);

// `picked` is the stage sheet's answer (none when it was dismissed or its "All" row was picked).
// Sends nothing and answers false for none or for the record's own stage; otherwise sets the status
// through `repositoryProvider`'s `updateStatus` and, once the server has agreed, has the record
// (`detail`) and the list read again (no notice: the reloaded page shows the new stage). A refusal
// is rethrown for the caller to report, and nothing is read again. The container is held weakly
// and the repository by value across the wait.
template <class Record, class RepositoryProvider, class DetailProvider, class ListProvider>
QCoro::Task<bool> changeStage(QPointer<di::Container> container, const RepositoryProvider* repositoryProvider,
                              const DetailProvider* detail, const ListProvider* list, Record record,
                              std::optional<QString> picked)
{
    if (!container || !picked || *picked == record.status)
        co_return false;
    const auto repository = container->read(*repositoryProvider);
    co_await repository->updateStatus(record.name, *picked);
    if (container) {
        container->invalidate(*detail);
        container->invalidate(*list);
    }
    co_return true;
}

}  // namespace crm
