/*
 * Turns the server's JSON into a record of trimmed texts and back, and hashes the record. Reading
 * accepts more than one key for some fields, while writing uses the key that reading tries first.
 * A trimmed record written by toJson therefore comes back equal through fromJson, its left-out
 * fields returning as empty texts.
 */
#include "features/company_details/domain/company_details.h"

namespace {

// The order of the keys is their priority: {"phone": null, "phone_no": " 123 "} gives "123".
QString field(const Json& object, std::initializer_list<std::string_view> keys)
{
    return json::firstText(object, keys, json::asWritten).value_or(QString()).trimmed();
}

}  // namespace

CompanyDetails CompanyDetails::fromJson(const Json& object)
{
    CompanyDetails d;
    d.company = field(object, {"company"});
    d.name = field(object, {"name", "company_name"});
    d.bin = field(object, {"bin", "tax_id"});
    d.phone = field(object, {"phone", "phone_no"});
    d.email = field(object, {"email"});
    d.website = field(object, {"website"});
    d.address = field(object, {"address", "address_line1"});
    d.city = field(object, {"city"});
    d.bankName = field(object, {"bank_name", "bankName"});
    d.bankAccount = field(object, {"bank_account", "bankAccount", "iban"});
    d.bik = field(object, {"bik", "bic", "branch_code"});
    return d;
}

Json CompanyDetails::toJson() const
{
    Json out = Json::object();
    const std::pair<const char*, const QString*> fields[] = {
        {"company", &company}, {"name", &name},       {"bin", &bin},         {"phone", &phone},
        {"email", &email},     {"website", &website}, {"address", &address}, {"city", &city},
        {"bank_name", &bankName}, {"bank_account", &bankAccount}, {"bik", &bik}};
    for (const auto& [key, value] : fields)
        if (!value->isEmpty())
            out[key] = value->toStdString();
    return out;
}

size_t qHash(const CompanyDetails& d, size_t seed)
{
    // Covers the same fields as the defaulted operator==, so equal records hash alike. A field
    // added to the struct joins the comparison by itself, but not this list.
    return qHashMulti(seed, d.company, d.name, d.bin, d.phone, d.email, d.website, d.address, d.city, d.bankName,
                      d.bankAccount, d.bik);
}
