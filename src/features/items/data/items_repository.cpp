/*
 * Turns calls on the catalogue into requests, and their answers into items and units. Each request
 * method awaits one client call and hands the answer to a static parser, which throws when the
 * payload has the wrong shape. The two writes check their required texts before that call, so a
 * refused write sends nothing.
 */
#include "features/items/data/items_repository.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"

#include <cmath>

namespace {

template <class T>
QList<T> objectsOf(const Json& answer, const char* failure)
{
    const Json* payload = json::messageOrData(answer);
    if (!payload || !payload->is_array())
        throw ServerFailure(QString::fromLatin1(failure));
    QList<T> out;
    // Elements that are not objects are skipped without an error: [{...}, null, 5] gives one
    // entry. An empty array gives an empty list, not a failure.
    for (const Json& element : *payload)
        if (element.is_object())
            out.append(T::fromJson(element));
    return out;
}

Item savedItemOf(const Json& answer, const char* failure)
{
    const Json* payload = json::messageOrData(answer);
    // An empty object is refused too: Item::fromJson would read {} as an item with blank texts,
    // and the write would look confirmed.
    if (!payload || !payload->is_object() || payload->empty())
        throw ServerFailure(QString::fromLatin1(failure));
    return Item::fromJson(*payload);
}

// A whole price travels as a whole number ("price": 0, not 0.0), as a person typed it.
Json priceJson(double price)
{
    constexpr double kExact = 9007199254740992.0;  // 2^53: every whole number below is exact
    // 15000.0 goes out as 15000, while 99.5 stays a double. The bound also keeps the cast within
    // qint64: an infinity equals its own floor but fails the bound, and NaN already fails the
    // first comparison.
    if (std::floor(price) == price && std::fabs(price) < kExact)
        return Json(static_cast<qint64>(price));
    return Json(price);
}

}  // namespace

QList<Item> ItemsRepository::itemsOf(const Json& answer)
{
    return objectsOf<Item>(answer, "Failed to load items: unexpected response from server.");
}

QList<UnitOption> ItemsRepository::unitsOf(const Json& answer)
{
    return objectsOf<UnitOption>(answer, "Failed to load units: unexpected response from server.");
}

Item ItemsRepository::createdOf(const Json& answer)
{
    return savedItemOf(answer, "Failed to create item: unexpected response from server.");
}

Item ItemsRepository::pricedOf(const Json& answer)
{
    return savedItemOf(answer, "Failed to update price: unexpected response from server.");
}

QCoro::Task<QList<Item>> ItemsRepository::list(std::optional<QString> query) const
{
    // Copied before the first suspension: a session change may replace this repository meanwhile.
    const std::shared_ptr<FrappeClient> client = m_client;
    Json params = Json::object();
    // A missing query and a blank one both end up as an empty text here, so neither puts "query"
    // into the request.
    const QString trimmed = query.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        params["query"] = trimmed.toStdString();
    params["limit"] = listLimit;
    const Json answer = co_await client->callMethod(itemsMethod, std::move(params));
    co_return itemsOf(answer);
}

QCoro::Task<QList<UnitOption>> ItemsRepository::fetchUnits() const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(unitsMethod);
    co_return unitsOf(answer);
}

QCoro::Task<Item> ItemsRepository::create(Item item) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const QString name = item.name.trimmed();
    const QString unit = item.unit.trimmed();
    // In a coroutine this exception is kept in the task and reaches the caller where it awaits the
    // result, not at the call itself.
    if (name.isEmpty())
        throw ValidationFailure(QStringLiteral("Item name is required."));
    if (unit.isEmpty())
        throw ValidationFailure(QStringLiteral("Unit of measure is required."));
    Json params = Json::object();
    params["name"] = name.toStdString();
    params["unit"] = unit.toStdString();
    const QString code = item.code.trimmed();
    if (!code.isEmpty())
        params["code"] = code.toStdString();
    const QString description = item.description.trimmed();
    if (!description.isEmpty())
        params["description"] = description.toStdString();
    // The test is on the optional, not on its value: a price of 0 is sent, and only an unset one
    // is left out.
    if (item.price)
        params["price"] = priceJson(*item.price);
    const Json answer = co_await client->callMethod(createMethod, std::move(params), true);
    co_return createdOf(answer);
}

QCoro::Task<Item> ItemsRepository::setPrice(QString code, double price) const
{
    // The local copy keeps the client alive across the await below, as in list().
    const std::shared_ptr<FrappeClient> client = m_client;
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        throw ValidationFailure(QStringLiteral("Item code is required."));
    Json params = Json::object();
    params["code"] = trimmed.toStdString();
    params["price"] = priceJson(price);
    const Json answer = co_await client->callMethod(setPriceMethod, std::move(params), true);
    co_return pricedOf(answer);
}

constinit const di::Provider<std::shared_ptr<ItemsRepository>> itemsRepositoryProvider(
    u"itemsRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<ItemsRepository>(ref.watch(frappeClientProvider)); });
