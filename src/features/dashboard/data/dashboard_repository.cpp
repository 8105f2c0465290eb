/*
 * Fetches the dashboard figures and turns the answer into a summary. fetch() insists on an object
 * under "message" and throws otherwise; parse() is lenient about the "metrics" and "attention"
 * blocks, leaving either one empty when it is missing or of another shape.
 */
#include "features/dashboard/data/dashboard_repository.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/json/strict_text.h"
#include "core/json/type_failure.h"

namespace {

// Gives none when the kind is missing or not recognised, or when there is no title. The caller
// then skips this item and keeps the others.
std::optional<AttentionItem> attentionItem(const Json& m)
{
    const std::optional<AttentionKind> kind = attentionKindFromWire(json::strictText(m, "kind"));
    const std::optional<QString> title = json::strictText(m, "title");
    if (!kind || !title)
        return std::nullopt;
    AttentionItem item;
    item.kind = *kind;
    item.title = *title;
    // A subtitle of blanks counts as none; any other is stored trimmed.
    if (const auto subtitle = json::strictText(m, "subtitle"); subtitle && !subtitle->trimmed().isEmpty())
        item.subtitle = subtitle->trimmed();
    // A missing name is passed on as a JSON null, so it takes the same path as a name the server
    // sent as null.
    const auto name = m.find("name");
    item.name = json::textForm(name == m.end() ? Json() : *name);
    item.due = json::dateTime(m, "due");
    return item;
}

}  // namespace

DashboardSummary DashboardRepository::parse(const Json& message)
{
    json::strictText(message, "user");   // whose figures these are: checked, not kept
    DashboardSummary summary;
    if (const auto metrics = message.find("metrics"); metrics != message.end() && metrics->is_object()) {
        for (auto it = metrics->begin(); it != metrics->end(); ++it)
            summary.metrics.append({QString::fromStdString(it.key()), json::asCount(it.value())});
    }
    if (const auto attention = message.find("attention"); attention != message.end() && attention->is_array()) {
        for (const Json& element : *attention) {
            // Elements of another type are passed over, since attentionItem looks up members by
            // key: [5, {...}] yields at most one item.
            if (!element.is_object())
                continue;
            if (auto item = attentionItem(element))
                summary.attention.append(std::move(*item));
        }
    }
    return summary;
}

QCoro::Task<DashboardSummary> DashboardRepository::fetch() const
{
    // Copied before the first suspension: this repository may be replaced by a session change meanwhile.
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json body = co_await client->callMethod(QString::fromLatin1(method));
    // For a body that is not an object, the iterator is just body.end(). The order of the tests
    // below matters: end() must be ruled out before the iterator is dereferenced.
    const auto message = body.is_object() ? body.find("message") : body.end();
    if (!body.is_object() || message == body.end() || !message->is_object())
        throw ServerFailure(QStringLiteral("Unexpected dashboard response."));
    co_return parse(*message);
}

constinit const di::Provider<std::shared_ptr<DashboardRepository>> dashboardRepositoryProvider(
    u"dashboardRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<DashboardRepository>(ref.watch(frappeClientProvider)); });
