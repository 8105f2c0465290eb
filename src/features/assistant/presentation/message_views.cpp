/*
 * Converts messages, proposed tool calls and dashboard figures into the values the conversation's
 * QML components lay out. The two card view models keep a copy of their source state and compute
 * lists and counts from it whenever QML reads them. With a preview set, or without a container,
 * that state is filled once in started; otherwise it follows providers for as long as the card
 * lives. Decisions on a proposal go back as launched turns, or as a signal in a preview.
 */
#include "features/assistant/presentation/message_views.h"

#include "core/logging/log_categories.h"
#include "core/navigation/app_destination.h"
#include "core/navigation/router_provider.h"
#include "features/assistant/application/assistant_turns.h"
#include "features/assistant/data/assistant_wire.h"

#include <QJsonDocument>
#include <QJsonObject>

QVariantMap chatMessageRow(const ChatMessage& message)
{
    // A user message without a source counts as the owner's own; it is external only when a source
    // is present and differs from Owner.
    const bool external = message.role == ChatRole::User && message.source && *message.source != MessageSource::Owner;
    return {
        {QStringLiteral("id"), message.id},
        {QStringLiteral("role"), wireOf(message.role)},
        {QStringLiteral("body"), message.body},
        {QStringLiteral("card"), message.card ? wireOf(*message.card) : QString()},
        {QStringLiteral("failure"), message.failure ? nameOf(*message.failure) : QString()},
        {QStringLiteral("unrecognised"), message.unrecognised},
        {QStringLiteral("fromFallback"), message.fromFallback},
        {QStringLiteral("external"), external},
        {QStringLiteral("sourceLabel"), message.sourceLabel.value_or(QString())},
    };
}

// With the name "items", the list [{"name": "Bolt", "size": "M8", "note": null}, "spare"] gives
// "items:" followed by the indented lines "Bolt · M8" and "spare".
QList<ArgumentLine> describeArgument(const QString& name, const Json& value)
{
    // Scalars, objects and empty lists take a single line, so a heading with nothing under it
    // never appears.
    if (!value.is_array() || value.empty())
        return {{name + QStringLiteral(": ") + json::textForm(value), false}};
    QList<ArgumentLine> lines{{name + QLatin1Char(':'), false}};
    for (const Json& element : value) {
        if (element.is_object()) {
            QStringList parts;
            for (const auto& [key, member] : element.items()) {
                if (member.is_null())
                    continue;
                // Empty texts are dropped as nulls are, otherwise the joined line would show
                // separators with nothing between them.
                const QString text = json::textForm(member);
                if (!text.isEmpty())
                    parts << text;
            }
            // Added even when no part is left, so the number of indented lines equals the number
            // of elements.
            lines.append({parts.join(QStringLiteral(" \u00B7 ")), true});
        } else {
            lines.append({json::textForm(element), true});
        }
    }
    return lines;
}

std::optional<qint64> contextCardCount(ContextCardKind kind, const DashboardSummary* summary)
{
    if (!summary)
        return std::nullopt;
    switch (kind) {
    case ContextCardKind::Attention: {
        const auto overdue = (*summary)[QStringLiteral("overdue_tasks")];
        const auto pending = (*summary)[QStringLiteral("pending_actions")];
        // Only when both figures are missing is there no count. Three overdue tasks with no
        // pending figure give 3, and two figures of 0 give 0, which the card shows differently
        // from a missing figure.
        if (!overdue && !pending)
            return std::nullopt;
        return overdue.value_or(0) + pending.value_or(0);
    }
    case ContextCardKind::Deals:
        return (*summary)[QStringLiteral("open_deals")];
    case ContextCardKind::Tasks:
        return (*summary)[QStringLiteral("my_open_tasks")];
    case ContextCardKind::Production:
        return (*summary)[QStringLiteral("work_orders_in_progress")];
    }
    // Reached only by a kind that has no case above.
    return std::nullopt;
}

// --- ConfirmationCardViewModel ----------------------------------------------------------------

ConfirmationCardViewModel::ConfirmationCardViewModel(QObject* parent) : ViewModel(logAssistant, parent) {}

// Built anew on each read from the current proposal; empty while nothing is pending.
QVariantList ConfirmationCardViewModel::calls() const
{
    QVariantList out;
    if (!m_pending)
        return out;
    for (const PendingToolCall& call : m_pending->calls) {
        QVariantList lines;
        // A call whose arguments are not an object is still listed by its tool name, with no lines
        // under it.
        if (call.arguments.is_object()) {
            for (const auto& [key, value] : call.arguments.items()) {
                for (const ArgumentLine& line : describeArgument(QString::fromStdString(key), value))
                    lines << QVariantMap{{QStringLiteral("text"), line.text}, {QStringLiteral("indented"), line.indented}};
            }
        }
        out << QVariantMap{{QStringLiteral("tool"), call.tool}, {QStringLiteral("lines"), lines}};
    }
    return out;
}

// Only stores the map. The proposal and busy flag are taken from it in started, so a preview set
// later does not change the calls shown.
void ConfirmationCardViewModel::setPreview(const QVariantMap& preview)
{
    if (preview == m_preview)
        return;
    m_preview = preview;
    Q_EMIT previewChanged();
}

void ConfirmationCardViewModel::started()
{
    if (!m_preview.isEmpty() || !container()) {
        // The calls' text keeps the order of the arguments, which a QML object would not.
        Json event = Json::object();
        // The preview holds only the calls, so they are wrapped as a confirmation event and pass
        // through the event decoder. Text that does not parse becomes an empty list, and if
        // decoding yields no confirmation, nothing is pending.
        event["type"] = "needs_confirmation";
        event["calls"] = json::parse(m_preview.value(QStringLiteral("calls")).toString()).value_or(Json::array());
        if (const auto decoded = assistant_wire::decodeEvent(event))
            if (const auto* proposal = std::get_if<AssistantNeedsConfirmation>(&*decoded))
                m_pending = *proposal;
        m_busy = m_preview.value(QStringLiteral("busy")).toBool();
        Q_EMIT changed();
        return;
    }
    // An empty optional clears the proposal, which turns `pending` false.
    follow(pendingConfirmationProvider, [this](const std::optional<AssistantNeedsConfirmation>& next) {
        m_pending = next;
        Q_EMIT changed();
    });
    follow(assistantBusyProvider, [this](const bool& next) {
        m_busy = next;
        Q_EMIT changed();
    });
}

void ConfirmationCardViewModel::approve()
{
    // While a turn runs or nothing is proposed, a press has no effect, so a second press after
    // busy is set does not launch another turn.
    if (m_busy || !m_pending)
        return;
    // The same condition as in started: a card showing preview data must not decide the real
    // pending action, so it only signals.
    if (!container() || !m_preview.isEmpty()) {
        Q_EMIT previewDecided(true);
        return;
    }
    // The lambda captures nothing from the card, so the launched turn does not depend on the card
    // still existing.
    launch("Approval", [](di::Container& c) { return approvePendingAction(c); });
}

void ConfirmationCardViewModel::reject()
{
    if (m_busy || !m_pending)
        return;
    // As in approve, a preview reports the choice and leaves the container's state alone.
    if (!container() || !m_preview.isEmpty()) {
        Q_EMIT previewDecided(false);
        return;
    }
    launch("Refusal", [](di::Container& c) { return rejectPendingAction(c); });
}

// --- ContextCardViewModel ---------------------------------------------------------------------

ContextCardViewModel::ContextCardViewModel(QObject* parent) : ViewModel(logAssistant, parent) {}

QString ContextCardViewModel::kind() const { return wireOf(m_kind); }

void ContextCardViewModel::setKind(const QString& kind)
{
    // Unknown wire text keeps the current kind. A real change also notifies `count`, which shares
    // the signal and is derived from the kind.
    const auto next = contextCardKindFromWire(kind);
    if (!next || *next == m_kind)
        return;
    m_kind = *next;
    Q_EMIT changed();
}

QVariant ContextCardViewModel::count() const
{
    // An invalid QVariant reaches QML as undefined. A present figure is passed as a double, the
    // number type of JavaScript, so a count of 0 stays distinct from none.
    const auto figure = contextCardCount(m_kind, m_summary ? &*m_summary : nullptr);
    return figure ? QVariant(double(*figure)) : QVariant();
}

void ContextCardViewModel::setPreview(const QVariantMap& preview)
{
    if (preview == m_preview)
        return;
    m_preview = preview;
    Q_EMIT previewChanged();
}

void ContextCardViewModel::started()
{
    if (!m_preview.isEmpty() || !container()) {
        // Without a "metrics" key the summary stays empty and count is undefined.
        if (m_preview.contains(QStringLiteral("metrics"))) {
            guarded("Preview", [this] {
                // The map goes through JSON text because contextCardSummaryOf takes the project's
                // Json type, not Qt's; text that fails to parse counts as an empty object.
                const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(m_preview)).toJson(QJsonDocument::Compact);
                m_summary = contextCardSummaryOf(json::parse(text).value_or(Json::object()));
            });
        }
        Q_EMIT changed();
        return;
    }
    // The summary loaded last, kept while a refresh runs and after a refresh fails.
    follow(contextCardSummaryProvider, [this](const di::AsyncValue<DashboardSummary>& state) {
        m_summary = state.value();
        Q_EMIT changed();
    });
}

void ContextCardViewModel::open()
{
    act("Card", [this](di::Container& c) {
        const auto router = c.read(routerProvider);
        // Without a router the press does nothing.
        if (!router)
            return;
        switch (m_kind) {
        case ContextCardKind::Attention:
            router->push(QStringLiteral("/dashboard/approvals"));
            break;
        case ContextCardKind::Production:
            router->push(QStringLiteral("/dashboard/production"));
            break;
        case ContextCardKind::Deals:
            router->switchBranch(branchIndexOf(QStringLiteral("/sales")));
            break;
        case ContextCardKind::Tasks:
            router->switchBranch(branchIndexOf(QStringLiteral("/tasks")));
            break;
        }
    });
}
