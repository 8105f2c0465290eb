#pragma once
// A customer as the customers tab and the customer page show it: a CRM organisation with its
// company facts.

#include "core/json/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct Customer {
    QString name;              // the document name in its text form; the identity
    QString organizationName;  // never empty: the document name when the server gives none
    std::optional<QString> industry;
    std::optional<QString> territory;
    std::optional<QString> website;
    std::optional<QString> numberOfEmployees;  // as written ("11-50"); never parsed
    std::optional<double> annualRevenue;
    std::optional<QString> currency;           // the code of annualRevenue's currency; none means tenge
    std::optional<QDateTime> modified;

    bool operator==(const Customer& other) const { return name == other.name; }

    // Never fails on odd values: a text field takes only a JSON string (trimmed, empty as none),
    // the revenue a number or a numeric text, the date an ISO 8601 text.
    static Customer fromJson(const Json& row);
};

inline size_t qHash(const Customer& customer, size_t seed = 0) { return qHash(customer.name, seed); }
