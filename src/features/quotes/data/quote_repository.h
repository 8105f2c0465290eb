#pragma once
// The read side of quotations: one page of the quotes list, newest first, filtered by status and
// searched by the customer's name.
//
//   const auto page = co_await repository->fetchPage(20, QStringLiteral("Алатау"), QuoteStatus::open);

#include "core/api/frappe_client.h"
#include "features/quotes/domain/quote.h"

#include <QList>
#include <memory>
#include <optional>

class QuoteRepository {
public:
    explicit QuoteRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // Twenty rows from `offset`. Filters, each only when it applies: the status's wire text, then
    // the trimmed search within the customer's name. Failures reach the caller unchanged.
    QCoro::Task<QList<Quote>> fetchPage(int offset, std::optional<QString> search,
                                        std::optional<QuoteStatus> status) const;

    // The query fetchPage sends.
    static FrappeQuery queryFor(int offset, const std::optional<QString>& search,
                                const std::optional<QuoteStatus>& status);
    static Quote fromJson(const Json& row) { return Quote::fromJson(row); }

    static inline const QString doctype = QStringLiteral("Quotation");

private:
    std::shared_ptr<FrappeClient> m_client;
};
