#include "features/dashboard/data/dashboard_repository.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/json/type_failure.h"

#include <limits>

namespace {

const Json* present(const Json& object, const char* key)
{
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// A text member as it stands; none when missing or null; any other type fails the whole read.
std::optional<QString> strictText(const Json& object, const char* key)
{
    const Json* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw TypeFailure(TypeFailure::wrongType(key, "a text"));
    return QString::fromStdString(value->get<std::string>());
}

std::optional<qint64> counter(const Json& value)
{
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return value.get<qint64>();
    }
    if (value.is_string()) {
        bool ok = false;
        const qint64 parsed = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok, 10);
        return ok ? std::optional<qint64>(parsed) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<AttentionItem> attentionItem(const Json& m)
{
    const std::optional<AttentionKind> kind = attentionKindFromWire(strictText(m, "kind"));
    const std::optional<QString> title = strictText(m, "title");
    if (!kind || !title)
        return std::nullopt;
    AttentionItem item;
    item.kind = *kind;
    item.title = *title;
    if (const auto subtitle = strictText(m, "subtitle"); subtitle && !subtitle->trimmed().isEmpty())
        item.subtitle = subtitle->trimmed();
    const auto name = m.find("name");
    item.name = json::textForm(name == m.end() ? Json() : *name);
    const auto due = m.find("due");
    if (due != m.end() && !due->is_null())
        item.due = json::parseDateTime(json::textForm(*due));
    return item;
}

}  // namespace

DashboardSummary DashboardRepository::parse(const Json& message)
{
    strictText(message, "user");   // whose figures these are: checked, not kept
    DashboardSummary summary;
    if (const auto metrics = message.find("metrics"); metrics != message.end() && metrics->is_object()) {
        for (auto it = metrics->begin(); it != metrics->end(); ++it)
            summary.metrics.append({QString::fromStdString(it.key()), counter(it.value())});
    }
    if (const auto attention = message.find("attention"); attention != message.end() && attention->is_array()) {
        for (const Json& element : *attention) {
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
    const auto message = body.is_object() ? body.find("message") : body.end();
    if (!body.is_object() || message == body.end() || !message->is_object())
        throw ServerFailure(QStringLiteral("Unexpected dashboard response."));
    co_return parse(*message);
}

const di::Provider<std::shared_ptr<DashboardRepository>> dashboardRepositoryProvider(
    QStringLiteral("dashboardRepositoryProvider"),
    [](di::Ref ref) { return std::make_shared<DashboardRepository>(ref.watch(frappeClientProvider)); });
