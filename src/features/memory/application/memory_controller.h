#pragma once
// The facts the assistant remembers, as the memory screen shows them. A change is applied to the
// list only once the server has answered, and only from that answer: the list is never read again
// after a change, and nothing needs rolling back when the server refuses.
//
//   auto memory = container.notifier(memoryControllerProvider);
//   co_await memory->confirmFact(fact.name);   // throws the server's refusal, the list untouched

#include "core/di/container.h"
#include "features/memory/data/memory_repository.h"

#include <QList>
#include <memory>

class MemoryController : public di::AsyncNotifier<QList<MemoryFact>>,
                         public std::enable_shared_from_this<MemoryController> {
public:
    // Watches the repository (a new session reads the facts again) and fetches every fact.
    QCoro::Task<QList<MemoryFact>> build(di::Ref ref) override;

    // Reads again: loading with the old list kept behind it, then the new list, or the failure
    // with the old list still kept. Not retried. Completes when the state is set; never throws.
    QCoro::Task<void> refresh();

    // Each sends its change and, once the server has answered, puts the answer in place of every
    // fact of that name (or, for a delete, drops them) in whatever list the state holds, also one
    // kept behind a reload or a failure; the state then shows that list as loaded. A failure leaves
    // the state as it was and is thrown on.
    QCoro::Task<void> confirmFact(QString name);
    QCoro::Task<void> updateFact(QString name, QString text);
    QCoro::Task<void> deleteFact(QString name);

private:
    void replace(const QString& name, const MemoryFact& answer);

    quint64 m_refreshes = 0;  // only the latest refresh sets the state
};

extern const di::AsyncNotifierProvider<MemoryController> memoryControllerProvider;
