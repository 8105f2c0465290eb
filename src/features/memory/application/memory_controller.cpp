/*
 * Holds the list of memory facts and keeps it in step with the server. build() gives the first
 * list and refresh() reads it again, while confirming, updating and deleting call the repository
 * first and then patch the held list without a new read. A patch takes current() after its await,
 * so it works on the list as it stands then.
 */
#include "features/memory/application/memory_controller.h"

using MemoryValue = di::AsyncValue<QList<MemoryFact>>;

QCoro::Task<QList<MemoryFact>> MemoryController::build(di::Ref ref)
{
    return ref.watch(memoryRepositoryProvider)->fetchAll();
}

QCoro::Task<void> MemoryController::refresh()
{
    // Held so that a controller replaced by a rebuild meanwhile finishes this read harmlessly: its
    // state no longer reaches the provider.
    const auto keep = shared_from_this();
    // Numbers this refresh so that the latest one wins. If a second starts while the first waits,
    // the counter is 2 when the first resumes with 1, and its list or error is dropped.
    const quint64 generation = ++m_refreshes;
    const std::optional<QList<MemoryFact>> previous = current();
    // The loading state carries the previous list along.
    setState(MemoryValue::loading(previous));
    std::optional<QList<MemoryFact>> facts;
    std::exception_ptr error;
    try {
        facts.emplace(co_await ref().read(memoryRepositoryProvider)->fetchAll());
    } catch (...) {
        error = std::current_exception();
    }
    if (generation != m_refreshes)
        co_return;
    // Uses current() and not the copy taken before the await, so a fact patched during the read is
    // kept beside the error.
    if (error)
        setState(MemoryValue::error(error, current()));
    else
        setState(MemoryValue::data(std::move(*facts)));
}

void MemoryController::replace(const QString& name, const MemoryFact& answer)
{
    std::optional<QList<MemoryFact>> facts = current();
    // With no list held there is nothing to patch, and the state stays as it is.
    if (!facts)
        return;
    for (MemoryFact& fact : *facts)
        if (fact.name == name)
            fact = answer;
    setState(MemoryValue::data(std::move(*facts)));
}

QCoro::Task<void> MemoryController::confirmFact(QString name)
{
    const auto keep = shared_from_this();
    // A failure leaves the coroutine here, before replace(), so the list stays unchanged and the
    // caller gets the exception.
    const MemoryFact answer = co_await ref().read(memoryRepositoryProvider)->confirmFact(name);
    replace(name, answer);
}

QCoro::Task<void> MemoryController::updateFact(QString name, QString text)
{
    const auto keep = shared_from_this();
    // The server's answer goes into the list, not the text that was sent.
    const MemoryFact answer = co_await ref().read(memoryRepositoryProvider)->updateFact(name, text);
    replace(name, answer);
}

QCoro::Task<void> MemoryController::deleteFact(QString name)
{
    const auto keep = shared_from_this();
    // The fact leaves the list only once the server call has succeeded; if it throws, the fact
    // stays.
    co_await ref().read(memoryRepositoryProvider)->deleteFact(name);
    std::optional<QList<MemoryFact>> facts = current();
    if (!facts)
        co_return;
    facts->removeIf([&](const MemoryFact& fact) { return fact.name == name; });
    setState(MemoryValue::data(std::move(*facts)));
}

constinit const di::AsyncNotifierProvider<MemoryController> memoryControllerProvider(
    u"memoryControllerProvider", [](di::Ref) { return std::make_shared<MemoryController>(); });
