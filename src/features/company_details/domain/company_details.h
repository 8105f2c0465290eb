#pragma once
// The company's requisites, which the server puts on the contracts, invoices and waybills it
// generates: the document name, the name as shown, the BIN, contacts, legal address and bank details.
// No field is ever absent: what the server does not give is the empty text.
//
//   const CompanyDetails details = CompanyDetails::fromJson(payload);
//   const Json filled = details.toJson();   // only the fields that are not empty

#include "core/json/json.h"

#include <QHashFunctions>
#include <QString>

struct CompanyDetails {
    QString company;      // the server's document name; never edited, never sent
    QString name;         // shown only: it is changed in the company's profile
    QString bin;          // business identification number (12 digits)
    QString phone;
    QString email;
    QString website;
    QString address;      // legal address
    QString city;
    QString bankName;
    QString bankAccount;  // settlement account (IBAN)
    QString bik;          // bank identifier code (BIC)

    bool operator==(const CompanyDetails&) const = default;

    // Each field takes the first of its keys whose value is present and not null (a present empty
    // text stops the search: json::firstText taken as written), in its text form: a number as all
    // its digits, a boolean "true" or "false"; trimmed. No value is the empty text.
    static CompanyDetails fromJson(const Json& object);
    // The fields that are not empty, under their wire keys, in the order of the record.
    Json toJson() const;
};

size_t qHash(const CompanyDetails& details, size_t seed = 0);
