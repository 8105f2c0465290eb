/*
 * Turns the event list and the active language into card rows and a phase, and passes presses on
 * to the event handlers. A change of either followed value rebuilds all rows from the stored pair.
 * A press finds its event by id in the stored list and hands the work a copy; outcomes return
 * through a sink that holds the view model weakly.
 */
#include "features/events/presentation/events_feed_view_model.h"

#include "core/design/icons.h"
#include "core/design/widgets/app_feedback.h"
#include "core/logging/log_categories.h"
#include "features/events/application/event_actions.h"
#include "features/events/application/events_controller.h"
#include "l10n/app_localizations.h"

#include <QLocale>

EventCardContent EventCardContent::of(const ProactiveEvent& event, const AppLocalizations& l10n)
{
    EventCardContent c;
    c.id = event.id;
    c.severity = event.severity.wire();
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when a severity is added.
    switch (event.severity) {
    case EventSeverity::high:
        c.tone = QStringLiteral("danger");
        c.icon = Icons::Error;
        break;
    case EventSeverity::medium:
        c.tone = QStringLiteral("warning");
        c.icon = Icons::Schedule;
        break;
    case EventSeverity::low:
        c.tone = QStringLiteral("neutral");
        c.icon = Icons::Info;
        break;
    }
    // Capitals follow the language's own rules: in Turkish "i" becomes a dotted capital, which a
    // plain toUpper would not give.
    c.severityLabel = QLocale(l10n.localeName()).toUpper(event.severity.label(l10n));
    c.title = event.title;
    c.detail = event.detail.value_or(QString());
    if (event.subject)
        c.subject = event.subject->doctype + QStringLiteral(": ") + event.subject->name;
    // Asks the same function as open(), so a card is marked tappable exactly when a tap on it
    // would emit a location.
    c.tappable = EventActions::tapRoute(event).has_value();
    for (const EventAction& action : event.actions)
        c.actions.append(action.label);
    return c;
}

QString eventsFeedPhase(const di::AsyncValue<QList<ProactiveEvent>>& events)
{
    // A reload shows the placeholder, not the events read before.
    AsyncState::Facts facts = AsyncState::factsOf(events, events.hasValue() && events.value()->isEmpty());
    facts.hasValue = events.hasValue() && !events.isLoading();
    return AsyncState::decide(facts);
}

EventsFeedViewModel::EventsFeedViewModel(QObject* parent)
    : ViewModel(logEvents, parent),
      m_rows(new RowListModel({"id", "severity", "tone", "icon", "severityLabel", "title", "detail", "subject",
                               "tappable", "actions"},
                              this))
{
}

void EventsFeedViewModel::started()
{
    // Rows need both the language and the list, so each callback stores its value and rebuilds;
    // while the language is not there, rebuild gives no rows.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        rebuild();
    });
    follow(eventsControllerProvider, [this](const di::AsyncValue<QList<ProactiveEvent>>& next) {
        m_state = next;
        rebuild();
    });
}

void EventsFeedViewModel::rebuild()
{
    QList<QVariantMap> rows;
    if (m_l10n && m_state.hasValue()) {
        for (const ProactiveEvent& event : *m_state.value()) {
            const EventCardContent c = EventCardContent::of(event, *m_l10n);
            rows.append({{"id", c.id}, {"severity", c.severity}, {"tone", c.tone}, {"icon", c.icon},
                         {"severityLabel", c.severityLabel}, {"title", c.title}, {"detail", c.detail},
                         {"subject", c.subject}, {"tappable", c.tappable}, {"actions", c.actions}});
        }
    }
    // The rows go in before the phase is announced, so a view that switches to the cards on
    // changed() finds them in place. changed() covers the phase alone; a rebuild that leaves the
    // phase as it was reaches the view through the row model.
    m_rows->setRows(std::move(rows));
    const QString phase = eventsFeedPhase(m_state);
    if (phase != m_phase) {
        m_phase = phase;
        Q_EMIT changed();
    }
}

// Searches the list as it is now, so a press on a card whose event has left meanwhile finds
// nothing. The result is a copy, which stays valid when m_state is replaced.
std::optional<ProactiveEvent> EventsFeedViewModel::eventOf(const QString& id) const
{
    if (m_state.hasValue())
        for (const ProactiveEvent& event : *m_state.value())
            if (event.id == id)
                return event;
    return std::nullopt;
}

void EventsFeedViewModel::retry()
{
    launch("Events not read", [](di::Container& c) { return c.notifier(eventsControllerProvider)->refresh(); });
}

namespace {

// Notices reach the window this feed is in, for as long as the feed is there.
EventActionSink sinkFor(QPointer<EventsFeedViewModel> self)
{
    // The QPointer turns null when the view model is destroyed, so a command that ends later drops
    // its notice or location instead of reaching a dead object.
    return {[self](const EventNotice& notice) {
                if (!self)
                    return;
                // Waiting takes the plain branch together with Done, and so does a Failure that
                // carries no exception: its text is shown.
                if (notice.kind == EventNotice::Kind::Failure && notice.error)
                    AppFeedback::showFailure(self, notice.error);
                else
                    AppFeedback::showDone(self, notice.text);
            },
            [self](const QString& location) {
                if (self)
                    Q_EMIT self->openRequested(location);
            }};
}

}  // namespace

// The event id is the key for dismissals and actions alike: while "E1" is being dismissed its
// action buttons do nothing, but "E2" still answers.
void EventsFeedViewModel::runBusy(const QString& eventId, const char* what,
                                  std::function<QCoro::Task<void>(di::Container&)> work)
{
    // The handlers never throw; the busy mark goes whatever they met.
    launchKeyedAction(what, m_busy, eventId, [this] { Q_EMIT busyChanged(); }, std::move(work));
}

void EventsFeedViewModel::dismiss(const QString& eventId)
{
    const auto event = eventOf(eventId);
    if (!event || m_busy.contains(eventId))
        return;
    // The work carries its own copy of the event, since the dismissal takes it out of the list
    // while the command is still running.
    EventActionSink sink = sinkFor(this);
    runBusy(eventId, "Event not dismissed", [event = *event, sink](di::Container& c) {
        return EventActions::handleDismiss(&c, event, sink);
    });
}

void EventsFeedViewModel::runAction(const QString& eventId, int index)
{
    const auto event = eventOf(eventId);
    // The index is checked against the current list, which may have been read again since the
    // button was drawn. With two actions, 0 and 1 pass while -1 and 2 are ignored.
    if (!event || index < 0 || index >= event->actions.size() || m_busy.contains(eventId))
        return;
    EventActionSink sink = sinkFor(this);
    runBusy(eventId, "Event action not carried out",
            [event = *event, action = event->actions[index], sink](di::Container& c) {
                return EventActions::handleDefaultAction(&c, event, action, sink);
            });
}

// Needs no busy check: it sends no command and only emits a location, so a tap also works while an
// action of the same event is running.
void EventsFeedViewModel::open(const QString& eventId)
{
    const auto event = eventOf(eventId);
    if (!event)
        return;
    if (const auto location = EventActions::tapRoute(*event))
        Q_EMIT openRequested(*location);
}
