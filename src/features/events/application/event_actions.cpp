/*
 * Carries out a press on a proactive event: dismissing it, opening its subject, or starting
 * production for its sales order. choose() decides without side effects, and the two handlers do
 * the work and report through the sink. The handlers are coroutines that take their arguments by
 * value, so these outlive the caller; the container is only pointed to and is tested again after
 * each wait. An event whose production started is then dismissed too.
 */
#include "features/events/application/event_actions.h"

#include "core/design/widgets/app_feedback.h"
#include "core/outbox/pending_mutation.h"
#include "features/events/application/events_controller.h"
#include "l10n/app_localizations.h"

namespace {

// The texts of the moment: a language switch while a call was under way words the outcome anew.
std::shared_ptr<const AppLocalizations> textsOf(di::Container& container)
{
    return container.read(appLocalizationsProvider);
}

void tell(const EventActionSink& sink, EventNotice notice)
{
    // Both callbacks of the sink are optional: an unset one drops the notice or the opening
    // without an error.
    if (sink.notify)
        sink.notify(notice);
}

void tellFailure(di::Container& container, const EventActionSink& sink, std::exception_ptr error)
{
    // Braces evaluate from left to right, so the message is taken from the error before the
    // pointer is moved into the notice. A plain function call would not promise that order.
    tell(sink, {EventNotice::Kind::Failure, errorMessageOf(error, *textsOf(container)), std::move(error)});
}

}  // namespace

EventActionChoice EventActions::choose(const ProactiveEvent& event, const EventAction& action)
{
    // Starting comes before opening, as a sales order may have a route too. The target is then the
    // order's name, not a route. The same action on any other subject falls through to its route.
    if (action.id == startActionId && event.subject && event.subject->doctype == QLatin1String("Sales Order"))
        return {EventActionChoice::Kind::StartProduction, event.subject->name};
    if (const auto route = tapRoute(event))
        return {EventActionChoice::Kind::Open, *route};
    return {};
}

std::optional<QString> EventActions::tapRoute(const ProactiveEvent& event)
{
    return event.subject ? event.subject->route() : std::nullopt;
}

QCoro::Task<void> EventActions::handleDismiss(QPointer<di::Container> container, ProactiveEvent event,
                                              EventActionSink sink)
{
    if (!container)
        co_return;
    const auto controller = container->notifier(eventsControllerProvider);
    std::exception_ptr refused;
    try {
        co_await controller->dismiss(event.id);
    } catch (...) {
        refused = std::current_exception();
    }
    // The outcome's text is read from the container, so once that is gone nothing is reported.
    if (!container)
        co_return;
    if (refused)
        tellFailure(*container, sink, refused);
    else
        tell(sink, {EventNotice::Kind::Done, textsOf(*container)->text(QStringLiteral("eventsDismissed")), {}});
}

QCoro::Task<void> EventActions::handleDefaultAction(QPointer<di::Container> container, ProactiveEvent event,
                                                    EventAction action, EventActionSink sink)
{
    if (!container)
        co_return;
    const EventActionChoice choice = choose(event, action);
    if (choice.kind == EventActionChoice::Kind::Open) {
        if (sink.open)
            sink.open(choice.target);
        co_return;
    }
    // Neither a start nor a route: the press ends without a notice.
    if (choice.kind != EventActionChoice::Kind::StartProduction)
        co_return;

    const QString order = choice.target;
    std::optional<StartProductionResult> result;
    std::exception_ptr error;
    bool queued = false;
    try {
        // Read at the press: the repository of the session in effect, with the run's outbox.
        const ProductionStarter start = container->read(eventProductionStarterProvider);
        result.emplace(co_await start(order));
    } catch (const MutationQueued&) {
        // Being queued is an outcome of its own, not a failure, so this handler must stand before
        // the general one. The user is told that the start waits, and the event is not dismissed.
        queued = true;
    } catch (...) {
        error = std::current_exception();
    }
    if (!container)
        co_return;
    const auto texts = textsOf(*container);
    if (queued) {
        tell(sink, {EventNotice::Kind::Waiting, texts->text(QStringLiteral("eventsStartWaiting")), {}});
        co_return;
    }
    if (error) {
        tellFailure(*container, sink, error);
        co_return;
    }
    // The result is set here, since the queued and failed cases have returned. A start that did
    // not happen shows the answer's own message, or the missing materials text if that is absent
    // or blank, and the event stays.
    if (!result->started()) {
        const QString text = result->message && !result->message->trimmed().isEmpty()
                                 ? *result->message
                                 : texts->format(QStringLiteral("eventsStartMissingMaterials"),
                                                 {{QStringLiteral("order"), order}});
        tell(sink, {EventNotice::Kind::Done, text, {}});
        co_return;
    }
    tell(sink, {EventNotice::Kind::Done,
                texts->format(QStringLiteral("eventsProductionStarted"), {{QStringLiteral("order"), order}}), {}});
    // Dismissed only after a confirmed start, and after the user has been told of it, so a refused
    // dismissal cannot hide that production runs.
    const auto controller = container->notifier(eventsControllerProvider);
    std::exception_ptr refused;
    try {
        co_await controller->dismiss(event.id);
    } catch (...) {
        refused = std::current_exception();
    }
    // A dismissal that worked adds no second notice; only a refused one is told.
    if (container && refused)
        tellFailure(*container, sink, refused);
}
