#include "features/warehouse/data/stock_repository.h"

QCoro::Task<StockPage> StockRepository::fetchStock(std::optional<QString> search, int pageSize, int offset) const
{
    Json params = Json::object();
    params["limit"] = pageSize;
    params["offset"] = offset;
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        params["search"] = trimmed.toStdString();
    // Copied before the first suspension: this repository may be replaced by a session change.
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(stockPath, std::move(params));
    co_return StockPage::fromJson(json::payloadOf(answer));
}
