#pragma once
// What the events feed does when a user dismisses an event, presses one of its action buttons or
// taps its card. One action is carried out here: "start" on an event about a sales order starts
// production of that order through the outbox; every other action, and a tap, opens the document
// the event is about.
//
// The handlers never throw: every outcome reaches the sink as a notice whose text is worded in the
// language active at that moment, or as a location to push.
//
//   EventActions::handleDefaultAction(container, event, action,
//       {[&](const EventNotice& n) { show(n); }, [&](const QString& route) { push(route); }});

#include "core/di/container.h"
#include "features/events/domain/proactive_event.h"
#include "features/production/domain/start_production_result.h"

#include <QPointer>
#include <functional>

// Starts production of a sales order: the production feature's command through the outbox, on the
// repository of the session in effect (joined in app/composition.cpp). Read at the press.
using ProductionStarter = std::function<QCoro::Task<StartProductionResult>(QString salesOrder)>;
extern const di::Provider<ProductionStarter> eventProductionStarterProvider;

struct EventNotice {
    enum class Kind {
        Done,     // a plain notice
        Waiting,  // the command waits in the outbox: reported as waiting, not as a failure
        Failure,  // a failure notice; `error` holds the failure
    };
    Kind kind = Kind::Done;
    QString text;
    std::exception_ptr error;
};

struct EventActionSink {
    std::function<void(const EventNotice&)> notify;
    std::function<void(const QString& route)> open;
};

// What pressing an action leads to.
struct EventActionChoice {
    enum class Kind { StartProduction, Open, Nothing };
    Kind kind = Kind::Nothing;
    QString target;  // the sales order for StartProduction, the location for Open
    bool operator==(const EventActionChoice&) const = default;
};

class EventActions {
public:
    static inline const QString startActionId = QStringLiteral("start");

    // "start" on a sales order starts production; anything else opens the subject when it has a
    // location, and does nothing otherwise.
    static EventActionChoice choose(const ProactiveEvent& event, const EventAction& action);
    // Where a tap on the card leads: the subject's location, or none (the card is not tappable).
    static std::optional<QString> tapRoute(const ProactiveEvent& event);

    // Dismisses the event (it leaves the list at once), then "Event dismissed"; a refusal brings
    // the event back and gives the failure notice.
    static QCoro::Task<void> handleDismiss(QPointer<di::Container> container, ProactiveEvent event,
                                           EventActionSink sink);

    // Carries out the choice. A start gives one of: "Production started for <order>" and the event
    // is dismissed without a further notice; the server's message (or the missing-materials text)
    // for any other answer, the event stays; the waiting notice when the outbox keeps the command
    // for later, the event stays; the failure notice for any other failure, also of the dismissal.
    static QCoro::Task<void> handleDefaultAction(QPointer<di::Container> container, ProactiveEvent event,
                                                 EventAction action, EventActionSink sink);
};
