#pragma once
// Reads stock rows from the server, one per item and warehouse, for the stock screens and the
// global search (5 rows for a query).
//
//   const StockPage page = co_await repository->fetchStock(query, 5);

#include "core/api/frappe_client.h"
#include "features/warehouse/data/stock_page.h"

#include <memory>
#include <optional>

class StockRepository {
public:
    explicit StockRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // Sends limit (the page size), offset, then search (trimmed, only when not blank). Reads the
    // answer's "message", else the whole answer. Throws the FrappeException kinds.
    QCoro::Task<StockPage> fetchStock(std::optional<QString> search, int pageSize = 50, int offset = 0) const;

    static inline const QString stockPath = QStringLiteral("tavrin_manufacturing.api.queries.stock");

private:
    std::shared_ptr<FrappeClient> m_client;
};
