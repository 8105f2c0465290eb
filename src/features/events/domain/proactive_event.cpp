/*
 * Builds events from the server's JSON and maps their severity and subject to wire words,
 * catalogue keys and application locations. An element without an id is rejected whole, while a
 * bad subject, action or severity costs the event only that part.
 */
#include "features/events/domain/proactive_event.h"

#include "core/navigation/route_paths.h"
#include "l10n/app_localizations.h"

namespace {

std::optional<EventSubject> subjectOf(const Json& event)
{
    const auto it = event.find("subject");
    if (it == event.end() || !it->is_object())
        return std::nullopt;
    // Both halves are needed to address a document, so a subject with only a doctype counts as
    // none and the event is kept without a location.
    auto doctype = json::text(*it, "doctype");
    auto name = json::text(*it, "name");
    if (!doctype || !name)
        return std::nullopt;
    return EventSubject{std::move(*doctype), std::move(*name)};
}

QList<EventAction> actionsOf(const Json& event)
{
    QList<EventAction> out;
    const auto it = event.find("actions");
    if (it == event.end() || !it->is_array())
        return out;
    // Dropped actions close the gap: from A, one without a label, and B, the list holds A at 0 and
    // B at 1. The feed's buttons count by these positions, not by those in the answer.
    for (const Json& element : *it) {
        if (!element.is_object())
            continue;
        auto id = json::text(element, "id");
        auto label = json::text(element, "label");
        if (id && label)
            out.append(EventAction{std::move(*id), std::move(*label)});
    }
    return out;
}

}  // namespace

EventSeverity EventSeverity::fromWire(const std::optional<QString>& wire)
{
    // A missing text becomes an empty word, which matches neither name and ends as medium; " HIGH
    // " becomes "high" and matches.
    const QString word = wire ? wire->trimmed().toLower() : QString();
    if (word == QLatin1String("high"))
        return high;
    if (word == QLatin1String("low"))
        return low;
    return medium;
}

QString EventSeverity::wire() const
{
    switch (m_value) {
    case high: return QStringLiteral("high");
    case low: return QStringLiteral("low");
    // Medium leaves the switch for the final return, so the function has a result on every path.
    case medium: break;
    }
    return QStringLiteral("medium");
}

QString EventSeverity::labelKey() const
{
    switch (m_value) {
    case high: return QStringLiteral("eventsSeverityHigh");
    case low: return QStringLiteral("eventsSeverityLow");
    case medium: break;
    }
    return QStringLiteral("eventsSeverityMedium");
}

QString EventSeverity::label(const AppLocalizations& l10n) const
{
    return l10n.text(labelKey());
}

std::optional<QString> EventSubject::route() const
{
    // Doctypes are compared exactly, case included: "sales order" gives no location. Deals, leads
    // and customers each go by two doctype names that lead to the same screen.
    if (doctype == QLatin1String("Sales Order"))
        return Routes::order(name);
    if (doctype == QLatin1String("Work Order"))
        return Routes::workOrder(name);
    if (doctype == QLatin1String("CRM Deal") || doctype == QLatin1String("Deal"))
        return Routes::deal(name);
    if (doctype == QLatin1String("CRM Lead") || doctype == QLatin1String("Lead"))
        return Routes::lead(name);
    if (doctype == QLatin1String("CRM Organization") || doctype == QLatin1String("Customer"))
        return Routes::customer(name);
    if (doctype == QLatin1String("Item"))
        return Routes::stockItem(name);
    return std::nullopt;
}

std::optional<ProactiveEvent> ProactiveEvent::fromJson(const Json& element)
{
    if (!element.is_object())
        return std::nullopt;
    // The id is required because equality, dismissal and the feed's lookup all go by it.
    auto id = json::text(element, "id");
    if (!id)
        return std::nullopt;
    // "kind" and "noticed_at" travel with every event; nothing here reads them.
    ProactiveEvent event;
    event.id = std::move(*id);
    event.severity = EventSeverity::fromWire(json::text(element, "severity"));
    event.title = json::text(element, "title").value_or(QString());
    event.detail = json::text(element, "detail");
    event.subject = subjectOf(element);
    event.actions = actionsOf(element);
    return event;
}
