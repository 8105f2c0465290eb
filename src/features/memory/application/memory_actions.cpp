/*
 * Runs a user's change to a memory fact and reports how it ended. Each action takes the controller
 * from the container, starts the matching change and hands the task to tellOutcome, which awaits
 * it and sends one notice to the sink. Facts are addressed by their name.
 */
#include "features/memory/application/memory_actions.h"

#include "core/design/widgets/app_feedback.h"
#include "features/memory/application/memory_controller.h"
#include "l10n/app_localizations.h"

namespace {

// Awaits the change and tells its outcome; `doneKey` names the text of a success.
QCoro::Task<void> tellOutcome(QPointer<di::Container> container, QCoro::Task<void> change, const char* doneKey,
                              MemoryNoticeSink sink)
{
    // Keeps whatever the change throws, so that a failure becomes a notice instead of leaving the
    // handler.
    std::exception_ptr error;
    try {
        co_await std::move(change);
    } catch (...) {
        error = std::current_exception();
    }
    // Checked after the await because the container may be destroyed while the server answers,
    // which turns the QPointer null. An empty sink is caught here too, since calling an empty
    // std::function throws.
    if (!container || !sink)
        co_return;
    const auto l10n = container->read(appLocalizationsProvider);
    if (error)
        sink({true, errorMessageOf(error, *l10n), error});
    else
        sink({false, l10n->text(QString::fromLatin1(doneKey)), {}});
}

}  // namespace

QCoro::Task<void> MemoryActions::confirm(QPointer<di::Container> container, MemoryFact fact, MemoryNoticeSink sink)
{
    if (!container)
        co_return;
    const auto controller = container->notifier(memoryControllerProvider);
    co_await tellOutcome(container, controller->confirmFact(fact.name), "memoryFactConfirmed", std::move(sink));
}

QCoro::Task<void> MemoryActions::update(QPointer<di::Container> container, MemoryFact fact, QString text,
                                        MemoryNoticeSink sink)
{
    const QString trimmed = text.trimmed();
    // Compares after trimming, so added spaces around an unchanged text send nothing. The
    // container is tested in the same step, before it is dereferenced below.
    if (!container || trimmed == fact.text)
        co_return;
    const auto controller = container->notifier(memoryControllerProvider);
    co_await tellOutcome(container, controller->updateFact(fact.name, trimmed), "memoryFactUpdated", std::move(sink));
}

QCoro::Task<void> MemoryActions::remove(QPointer<di::Container> container, MemoryFact fact, MemoryNoticeSink sink)
{
    if (!container)
        co_return;
    const auto controller = container->notifier(memoryControllerProvider);
    co_await tellOutcome(container, controller->deleteFact(fact.name), "memoryFactDeleted", std::move(sink));
}
