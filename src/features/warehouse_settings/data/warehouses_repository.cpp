/*
 * Turns each warehouse operation into one server call and its answer into WarehouseEntry values.
 * Arguments are trimmed and checked before the call; a blank one, or an answer of the wrong shape,
 * leaves the coroutine as an exception. The writes share writtenEntry for their answers, while the
 * listing checks its own, because an empty array is a valid list but an empty object is no valid
 * written row. Nothing is cached here, so after a write it is the caller that has the list read
 * again.
 */
#include "features/warehouse_settings/data/warehouses_repository.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"

// Each coroutine copies the client before its first wait: a session change may drop this
// repository while a call is under way.

namespace {

// A write's answer: a non-empty object, read as a row; anything else is the write's own failure.
WarehouseEntry writtenEntry(const Json& answer, const char* unexpected)
{
    // The payload points into `answer`, so the row is copied out of it before this returns.
    const Json* payload = json::messageOrData(answer);
    if (!payload || !payload->is_object() || payload->empty())
        throw ServerFailure(QString::fromLatin1(unexpected));
    return WarehouseEntry::fromJson(*payload);
}

// Used by the writes that name an existing warehouse. It throws while the parameters are still
// being built, so the request is not sent; "  W-1 " goes out as "W-1".
QString requiredWarehouse(const QString& warehouse)
{
    const QString trimmed = warehouse.trimmed();
    if (trimmed.isEmpty())
        throw ValidationFailure(QStringLiteral("Warehouse ID is required."));
    return trimmed;
}

}  // namespace

QCoro::Task<QList<WarehouseEntry>> WarehousesRepository::fetchWarehouses() const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    // The answer stays a named local because `payload` points into it until the loop has finished.
    const Json answer = co_await client->callMethod(listingMethod);
    const Json* payload = json::messageOrData(answer);
    if (!payload || !payload->is_array())
        throw ServerFailure(QStringLiteral("Сервер не вернул список складов."));
    QList<WarehouseEntry> entries;
    // An array without a single object still gives an empty list and no failure; only a payload
    // that is not an array is refused.
    for (const Json& element : *payload)
        if (element.is_object())
            entries.append(WarehouseEntry::fromJson(element));
    co_return entries;
}

QCoro::Task<WarehouseEntry> WarehousesRepository::createWarehouse(QString name) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw ValidationFailure(QStringLiteral("У склада должно быть название: без него его не выбрать."));
    Json params = Json::object();
    params["name"] = trimmed.toStdString();
    // The last argument makes this a POST; the listing leaves it out.
    const Json answer = co_await client->callMethod(createMethod, std::move(params), true);
    co_return writtenEntry(answer, "Failed to create warehouse: unexpected response from server.");
}

QCoro::Task<WarehouseEntry> WarehousesRepository::setDisabled(QString warehouse, bool disabled) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json params = Json::object();
    params["warehouse"] = requiredWarehouse(warehouse).toStdString();
    params["disabled"] = disabled;
    const Json answer = co_await client->callMethod(setDisabledMethod, std::move(params), true);
    co_return writtenEntry(answer, "Failed to update warehouse status: unexpected response from server.");
}

QCoro::Task<WarehouseEntry> WarehousesRepository::setShippingDefault(QString warehouse) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json params = Json::object();
    params["warehouse"] = requiredWarehouse(warehouse).toStdString();
    const Json answer = co_await client->callMethod(setShippingDefaultMethod, std::move(params), true);
    co_return writtenEntry(answer, "Failed to set shipping default warehouse: unexpected response from server.");
}

// Watching the client, not just reading it, is what replaces the repository when the session's
// client changes.
constinit const di::Provider<std::shared_ptr<WarehousesRepository>> warehousesRepositoryProvider(
    u"warehousesRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<WarehousesRepository>(ref.watch(frappeClientProvider)); });
