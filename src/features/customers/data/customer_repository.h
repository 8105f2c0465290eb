#pragma once
// The read side of customers (CRM organisations): one page of the customers list searched by name,
// and one customer. A customer's deals are the deals repository's (fetchForOrganization).
//
//   const auto page = co_await repository->fetchPage(0, QStringLiteral("Алатау"));
//   const auto customer = co_await repository->fetchOne(page.first().name);

#include "core/api/frappe_client.h"
#include "features/customers/domain/customer.h"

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

    // The query fetchPage sends.
    static FrappeQuery pageQuery(int offset, const std::optional<QString>& search);
    static Customer fromJson(const Json& row) { return Customer::fromJson(row); }

    static inline const QString doctype = QStringLiteral("CRM Organization");

private:
    std::shared_ptr<FrappeClient> m_client;
};
