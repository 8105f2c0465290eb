/*
 * Asks the server for one page of materials and reads the answer leniently. fetchMaterials joins
 * two static steps: paramsOf writes filter and offset as call parameters, and pageOf takes the
 * rows out of the answer.
 */
#include "features/materials/data/materials_repository.h"

#include "core/api/api_providers.h"

Json MaterialsRepository::paramsOf(const MaterialsFilter& filter, int offset)
{
    Json params = Json::object();
    // Limit and offset are sent with every call, the rest only when set: an empty filter sends
    // just these two keys.
    params["limit"] = pageSize;
    params["offset"] = offset;
    const QString query = filter.query.value_or(QString()).trimmed();
    if (!query.isEmpty())
        params["query"] = query.toStdString();
    if (filter.thickness)
        params["thickness"] = *filter.thickness;
    const QString colorFamily = filter.colorFamily.value_or(QString()).trimmed();
    if (!colorFamily.isEmpty())
        params["color_family"] = colorFamily.toStdString();
    if (filter.kind)
        params["kind"] = materials::kindName(*filter.kind).toStdString();
    return params;
}

MaterialsPage MaterialsRepository::pageOf(const Json& answer)
{
    const Json& payload = json::payloadOf(answer);
    const Json* rows = &payload;
    // A bare array is used as it is; an object is searched for its rows under these three keys.
    if (payload.is_object())
        rows = json::firstPresent(payload, {"materials", "items", "data"});
    MaterialsPage page;
    // An answer without a row list gives an empty page, not an error.
    if (!rows || !rows->is_array())
        return page;
    // Entries that are not objects are skipped, so a page can hold fewer items than the server
    // sent rows.
    for (const Json& row : *rows)
        if (row.is_object())
            page.items.append(MaterialItem::fromJson(row));
    return page;
}

QCoro::Task<MaterialsPage> MaterialsRepository::fetchMaterials(MaterialsFilter filter, int offset) const
{
    // Copied before the first suspension: a session change may replace this repository meanwhile.
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(method, paramsOf(filter, offset));
    co_return pageOf(answer);
}

// Watching the client renews the repository when the client is replaced, which in turn renews the
// controller watching this provider.
constinit const di::Provider<std::shared_ptr<MaterialsRepository>> materialsRepositoryProvider(
    u"materialsRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<MaterialsRepository>(ref.watch(frappeClientProvider)); });
