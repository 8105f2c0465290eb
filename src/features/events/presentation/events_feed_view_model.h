#pragma once
// What the events feed shows of the pending proactive events, and what its buttons do: the state
// (placeholder, the unavailable row, the all-clear card or the cards), one row per event for its
// card, dismissal, the suggested actions and a tap on a card. Notices go to the window's notice
// host; a location to open comes out as `openRequested`, which the feed pushes.

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/events/domain/proactive_event.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

class AppLocalizations;

// One card as the feed draws it.
struct EventCardContent {
    QString id;
    QString severity;       // "high", "medium", "low"
    QString tone;           // the status tone of the severity: "danger", "warning", "neutral"
    int icon = 0;           // the chip's glyph
    QString severityLabel;  // in capital letters, as the chip shows it
    QString title;
    QString detail;         // empty: no detail line
    QString subject;        // "Sales Order: SO-1"; empty without a subject
    bool tappable = false;  // only when the subject has a screen
    QStringList actions;    // the buttons' labels, in server order

    static EventCardContent of(const ProactiveEvent& event, const AppLocalizations& l10n);
    bool operator==(const EventCardContent&) const = default;
};

// The feed's state view phase for the list's state: "loading", "error", "empty" or "content". A
// reload shows the placeholder, never the list read before.
QString eventsFeedPhase(const di::AsyncValue<QList<ProactiveEvent>>& events);

class EventsFeedViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // Roles id, severity, tone, icon, severityLabel, title, detail, subject, tappable, actions.
    Q_PROPERTY(RowListModel* events READ events CONSTANT)
    // The events whose dismissal or action is on its way: their buttons are disabled until it ends.
    Q_PROPERTY(QStringList busyIds READ busyIds NOTIFY busyChanged)
public:
    explicit EventsFeedViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    RowListModel* events() const { return m_rows; }
    QStringList busyIds() const { return QStringList(m_busy.cbegin(), m_busy.cend()); }

    // "Try again" of the unavailable row.
    Q_INVOKABLE void retry();
    // The card leaves at once; "Event dismissed", or the failure notice and the card comes back.
    // Nothing while the event is busy.
    Q_INVOKABLE void dismiss(const QString& eventId);
    // The action button at `index` of the event's card. Nothing while the event is busy: a second
    // press of "Start production" would queue a second command.
    Q_INVOKABLE void runAction(const QString& eventId, int index);
    // A tap on the card: its subject's location, when it has one.
    Q_INVOKABLE void open(const QString& eventId);

Q_SIGNALS:
    void changed();
    void busyChanged();
    void openRequested(const QString& location);

protected:
    void started() override;

private:
    void rebuild();
    std::optional<ProactiveEvent> eventOf(const QString& id) const;
    // Marks the event busy and runs `work` (which never throws); busy again ends when it does.
    void runBusy(const QString& eventId, const char* what, std::function<QCoro::Task<void>(di::Container&)> work);

    di::AsyncValue<QList<ProactiveEvent>> m_state = di::AsyncValue<QList<ProactiveEvent>>::loading();
    std::shared_ptr<const AppLocalizations> m_l10n;
    QString m_phase = QStringLiteral("loading");
    RowListModel* m_rows;
    QSet<QString> m_busy;
};
