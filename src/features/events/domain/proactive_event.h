#pragma once
// A proactive event: something on the shop floor or in sales that the server's assistant thinks
// needs someone's attention, with the document it is about and the actions it suggests.
//
// Read leniently: every member but "subject" and "actions" is taken by its text form (trimmed, an
// empty text is absent), and whatever cannot be used is dropped rather than failing the list.

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

class AppLocalizations;

class EventSeverity {
public:
    // In order of urgency.
    enum Value { high, medium, low };

    constexpr EventSeverity(Value value = medium) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // Lower-cased and trimmed: "high" and "low" are theirs, anything else (no text too) is medium.
    static EventSeverity fromWire(const std::optional<QString>& wire);
    // "high", "medium", "low".
    QString wire() const;
    // The catalogue key of the label ("eventsSeverityHigh", ...), for QML that looks it up.
    QString labelKey() const;
    // "Urgent", "Attention", "Info" in the active language.
    QString label(const AppLocalizations& l10n) const;

private:
    Value m_value;
};

// The server document an event is about.
struct EventSubject {
    QString doctype;  // not empty
    QString name;     // not empty
    bool operator==(const EventSubject&) const = default;

    // The application location of the document, or none for a doctype the application has no
    // screen for.
    std::optional<QString> route() const;
};

// A suggested action; the label is the button's text as the server words it.
struct EventAction {
    QString id;     // not empty
    QString label;  // not empty
    bool operator==(const EventAction&) const = default;
};

struct ProactiveEvent {
    QString id;  // not empty
    EventSeverity severity;
    QString title;  // "" when missing
    std::optional<QString> detail;
    std::optional<EventSubject> subject;
    QList<EventAction> actions;  // in server order

    // Events are the same event when their ids are.
    bool operator==(const ProactiveEvent& other) const { return id == other.id; }

    // None for an element that is not an object or has no usable id.
    static std::optional<ProactiveEvent> fromJson(const Json& element);
};
