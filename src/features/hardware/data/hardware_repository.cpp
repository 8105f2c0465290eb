/*
 * Reads the hardware catalogue one page at a time: the filters that are set become request
 * parameters, the server call is awaited, and the rows of its answer are turned into items. The
 * repository keeps no position between reads, so the caller gives the offset of the page it wants.
 */
#include "features/hardware/data/hardware_repository.h"

namespace {

// Trimmed; blank is none.
std::optional<std::string> sent(const std::optional<QString>& value)
{
    const QString trimmed = value.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed.toStdString();
}

}  // namespace

HardwarePage HardwareRepository::pageOf(const Json& answer)
{
    const Json& payload = json::payloadOf(answer);
    const Json* rows = &payload;
    if (payload.is_object())
        rows = json::firstPresent(payload, {"hardware", "items", "data"});
    HardwarePage page;
    if (!rows || !rows->is_array())
        return page;
    // Skipped elements make the page shorter than the list the server sent: twenty elements with
    // one null among them give nineteen items. The item count is therefore no exact measure of how
    // many rows were answered.
    for (const Json& row : *rows)
        if (row.is_object())
            page.items.append(HardwareItem::fromJson(row));
    return page;
}

QCoro::Task<HardwarePage> HardwareRepository::fetchHardware(std::optional<QString> hardwareType, int offset,
                                                            std::optional<QString> overlay,
                                                            std::optional<QString> query) const
{
    // Copied before the first suspension: a session change may replace this repository meanwhile.
    const std::shared_ptr<FrappeClient> client = m_client;
    Json params = Json::object();
    params["limit"] = pageSize;
    params["start"] = offset;
    if (const auto text = sent(query))
        params["query"] = *text;
    if (const auto type = sent(hardwareType))
        params["hardware_type"] = *type;
    if (const auto chosen = sent(overlay))
        params["overlay"] = *chosen;
    const Json answer = co_await client->callMethod(hardwareMethod, std::move(params));
    co_return pageOf(answer);
}
