#pragma once
// What the events feed shows of the pending proactive events, and what its buttons do: the state
// (placeholder, the unavailable row, the all-clear card or the cards), one row per event for its
// card, dismissal, the suggested actions and a tap on a card. Notices go to the window's notice
// host; a location to open comes out as `openRequested`, which the feed pushes.

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/events/domain/proactive_event.h"

#include <QStringList>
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
public:
    explicit EventsFeedViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    RowListModel* events() const { return m_rows; }

    // "Try again" of the unavailable row.
    Q_INVOKABLE void retry();
    // The card leaves at once; "Event dismissed", or the failure notice and the card comes back.
    Q_INVOKABLE void dismiss(const QString& eventId);
    // The action button at `index` of the event's card.
    Q_INVOKABLE void runAction(const QString& eventId, int index);
    // A tap on the card: its subject's location, when it has one.
    Q_INVOKABLE void open(const QString& eventId);

Q_SIGNALS:
    void changed();
    void openRequested(const QString& location);

protected:
    void started() override;

private:
    void rebuild();
    std::optional<ProactiveEvent> eventOf(const QString& id) const;

    di::AsyncValue<QList<ProactiveEvent>> m_state = di::AsyncValue<QList<ProactiveEvent>>::loading();
    std::shared_ptr<const AppLocalizations> m_l10n;
    QString m_phase = QStringLiteral("loading");
    RowListModel* m_rows;
};
