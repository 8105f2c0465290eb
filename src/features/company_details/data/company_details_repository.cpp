/*
 * Reads and writes the company's requisites through the session's client. Both calls end in the
 * same payload check, so the caller gets either a record built by CompanyDetails::fromJson or an
 * exception. They differ in the server method, the failure text and the body, which saveBody
 * builds for the save alone.
 */
#include "features/company_details/data/company_details_repository.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"

// Each coroutine copies the client before its first wait: a session change may drop this
// repository while a call is under way.

namespace {

CompanyDetails parsed(const Json& answer, const QString& failure)
{
    const Json* payload = json::messageOrData(answer);
    // The null test stands first because the other two dereference the pointer. An answer such as
    // {"message": {}} throws here instead of becoming a record whose fields are all empty.
    if (!payload || !payload->is_object() || payload->empty())
        throw ServerFailure(failure);
    return CompanyDetails::fromJson(*payload);
}

}  // namespace

QCoro::Task<CompanyDetails> CompanyDetailsRepository::fetch() const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(readMethod);
    co_return parsed(answer, readFailure);
}

QCoro::Task<CompanyDetails> CompanyDetailsRepository::save(CompanyDetails details) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    auto call = client->callMethod(saveMethod, saveBody(details), true);
    const Json answer = co_await std::move(call);
    co_return parsed(answer, saveFailure);
}

Json CompanyDetailsRepository::saveBody(const CompanyDetails& d)
{
    Json body = Json::object();
    const std::pair<const char*, const QString*> fields[] = {
        {"bin", &d.bin},         {"phone", &d.phone},         {"email", &d.email},
        {"website", &d.website}, {"address", &d.address},     {"city", &d.city},
        {"bank_name", &d.bankName}, {"bank_account", &d.bankAccount}, {"bik", &d.bik}};
    // An empty field gets no key at all: a record with bin "123456789012" and the rest empty sends
    // just {"bin": "123456789012"}.
    for (const auto& [key, value] : fields)
        if (!value->isEmpty())
            body[key] = value->toStdString();
    return body;
}

constinit const di::Provider<std::shared_ptr<CompanyDetailsRepository>> companyDetailsRepositoryProvider(
    u"companyDetailsRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<CompanyDetailsRepository>(ref.watch(frappeClientProvider)); });
