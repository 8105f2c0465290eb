#pragma once
// The company's requisites through the server module's company_details methods: the read, and the
// save, which stores the fields it is sent and clears the others. Writes go straight to the server.
//
//   const auto repository = container.read(companyDetailsRepositoryProvider);
//   const CompanyDetails stored = co_await repository->save(details);
//
// The payload of both answers is "message", else (missing or null) "data". A payload that is no map,
// or an empty map, is a ServerFailure with the call's own Russian text in every language (the server
// module's own texts are Russian). The server's failures pass through unchanged.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/company_details/domain/company_details.h"

#include <memory>

class CompanyDetailsRepository {
public:
    explicit CompanyDetailsRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~CompanyDetailsRepository() = default;

    // GET of the read, without parameters.
    virtual QCoro::Task<CompanyDetails> fetch() const;
    // POST whose body holds, in this order, only the filled ones of bin, phone, email, website,
    // address, city, bank_name, bank_account and bik, as they are given; `company` and `name` are
    // never sent, and all empty sends {}. The record as the server stored it.
    virtual QCoro::Task<CompanyDetails> save(CompanyDetails details) const;

    // The save's body for `details` (what save sends).
    static Json saveBody(const CompanyDetails& details);

    static inline const QString readMethod = QStringLiteral("tavrin_manufacturing.api.company_details.read");
    static inline const QString saveMethod = QStringLiteral("tavrin_manufacturing.api.company_details.save");
    static inline const QString readFailure = QStringLiteral("Сервер не вернул реквизиты компании.");
    static inline const QString saveFailure =
        QStringLiteral("Сервер принял реквизиты, но не сказал, что записал. Откройте экран заново и проверьте.");

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a sign-in, a sign-out or another server makes a new one.
extern const di::Provider<std::shared_ptr<CompanyDetailsRepository>> companyDetailsRepositoryProvider;
