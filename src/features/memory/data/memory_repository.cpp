/*
 * Turns the server's memory answers into facts. Each method copies the client into its own
 * coroutine, makes one call and, except for a delete, hands the answer to a parser. Reading a list
 * is lenient and skips what is not an object, while a confirm or an update must bring back an
 * object or it throws. Both parsers look only under `message`, and the repository keeps nothing
 * but the client, so no call depends on an earlier one.
 */
#include "features/memory/data/memory_repository.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"

namespace {

// The answer's `message` only: a missing one is no payload, not the whole answer.
const Json* messageOf(const Json& answer)
{
    // A JSON null counts as missing, so callers need to test only the pointer. It points into
    // `answer`, which must outlive it.
    const Json* message = json::member(answer, "message");
    return message && !message->is_null() ? message : nullptr;
}

// The objects of `group` of the grouped answer; `scope` stands in for a missing "scope" key.
void appendGroup(QList<MemoryFact>& out, const Json& grouped, const char* group, const char* scope)
{
    const Json* list = json::member(grouped, group);
    if (!list || !list->is_array())
        return;
    for (const Json& element : *list) {
        if (!element.is_object())
            continue;
        // The key is tested, not its value. In "company", {"name": "F1"} is copied and gets the
        // scope "company", which fromJson would otherwise read as user; {"scope": null} is left
        // alone.
        if (scope && !element.contains("scope")) {
            Json copy = element;
            copy["scope"] = scope;
            out.append(MemoryFact::fromJson(copy));
        } else {
            out.append(MemoryFact::fromJson(element));
        }
    }
}

MemoryFact factOf(const Json& answer, const char* invalid)
{
    const Json* message = messageOf(answer);
    // An empty object passes this test and gives a fact with an empty name and text; only a
    // missing, null or non-object `message` throws.
    if (!message || !message->is_object())
        throw ServerFailure(QString::fromLatin1(invalid));
    return MemoryFact::fromJson(*message);
}

Json nameParams(const QString& name)
{
    Json params = Json::object();
    params["name"] = name.toStdString();
    return params;
}

}  // namespace

QList<MemoryFact> MemoryRepository::parseList(const Json& answer)
{
    QList<MemoryFact> out;
    const Json* message = messageOf(answer);
    if (!message)
        return out;
    if (message->is_array()) {
        for (const Json& element : *message)
            if (element.is_object())
                out.append(MemoryFact::fromJson(element));
    } else if (message->is_object()) {
        appendGroup(out, *message, "company", "company");
        appendGroup(out, *message, "user", "user");
        appendGroup(out, *message, "items", nullptr);
    }
    return out;
}

QCoro::Task<QList<MemoryFact>> MemoryRepository::fetchAll() const
{
    // Copied before the first suspension: a session change may replace this repository meanwhile.
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(listMethod);
    co_return parseList(answer);
}

QCoro::Task<MemoryFact> MemoryRepository::confirmFact(QString name) const
{
    // The name comes by value and the client is copied, so neither depends on the caller or on
    // this repository while the answer is awaited.
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(confirmMethod, nameParams(name), true);
    co_return factOf(answer, "Invalid response from memory confirm.");
}

QCoro::Task<MemoryFact> MemoryRepository::updateFact(QString name, QString text) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json params = nameParams(name);
    params["value"] = text.toStdString();
    params["text"] = text.toStdString();
    const Json answer = co_await client->callMethod(updateMethod, std::move(params), true);
    co_return factOf(answer, "Invalid response from memory update.");
}

QCoro::Task<void> MemoryRepository::deleteFact(QString name) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    // Returning normally means only that the call did not throw.
    co_await client->callMethod(deleteMethod, nameParams(name), true);
}

// Watched rather than read once, so a new client builds a new repository; calls already running
// finish on the client they copied.
constinit const di::Provider<std::shared_ptr<MemoryRepository>> memoryRepositoryProvider(
    u"memoryRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<MemoryRepository>(ref.watch(frappeClientProvider)); });
