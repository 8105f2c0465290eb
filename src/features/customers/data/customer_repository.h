#pragma once
// The read side of customers (CRM organisations): one page of the customers list searched by name,
// one customer, and the deals of one customer for its page.
//
//   const auto page = co_await repository->fetchPage(0, QStringLiteral("Алатау"));
//   const auto deals = co_await repository->fetchDeals(page.first().name);

#include "core/api/frappe_client.h"
#include "features/customers/domain/customer.h"
#include "features/customers/domain/customer_deal.h"

#include <QList>
#include <memory>
#include <optional>

class CustomerRepository {
public:
    explicit CustomerRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // Twenty rows from `offset`, last changed first; a search that is not blank once trimmed looks
    // for the trimmed text within the organisation's name ("%" and "_" go as typed: the server's
    // like operator decides). Failures reach the caller unchanged.
    QCoro::Task<QList<Customer>> fetchPage(int offset, std::optional<QString> search) const;
    QCoro::Task<Customer> fetchOne(QString name) const;
    // The customer's 20 most recently changed deals; there is no further page. A row without a name
    // fails the read with CustomerDealFormatError.
    QCoro::Task<QList<CustomerDeal>> fetchDeals(QString organization) const;

    // The queries the reads send.
    static FrappeQuery pageQuery(int offset, const std::optional<QString>& search);
    static FrappeQuery dealsQuery(const QString& organization);
    static Customer fromJson(const Json& row) { return Customer::fromJson(row); }

    static inline const QString doctype = QStringLiteral("CRM Organization");
    static inline const QString dealDoctype = QStringLiteral("CRM Deal");

private:
    std::shared_ptr<FrappeClient> m_client;
};
