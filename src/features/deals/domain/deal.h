#pragma once
// A CRM deal as the sales lists, the deal detail and a customer's deals show it, the list's filter,
// and the reader of the server's "CRM Deal" documents.

#include "core/crm/crm_filter.h"
#include "core/json/json.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

struct Deal {
    QString name;                                   // the document name, as sent
    QString organization;                           // "—" when the deal names none
    QString status;                                 // "" when none
    std::optional<QString> nextStep;
    std::optional<QString> mobileNo;
    std::optional<QDateTime> modified;
    std::optional<QString> email;
    std::optional<double> dealValue;
    std::optional<QString> currency;                // a currency code
    std::optional<QDateTime> expectedClosureDate;
    std::optional<double> probability;              // a percentage
    std::optional<QString> dealOwner;
    std::optional<QString> source;
    std::optional<QString> territory;
    std::optional<QString> lead;                    // the lead the deal was converted from

    static inline const QString noOrganization = QStringLiteral("\u2014");

    // A deal is the document: two reads of the same deal are the same deal.
    bool operator==(const Deal& other) const { return name == other.name; }
};

inline size_t qHash(const Deal& deal, size_t seed = 0) { return qHash(deal.name, seed); }

// Reads a "CRM Deal" row or document. Every field but the name is read leniently: text from any
// value (numbers and flags as their text), numbers from numbers or numeric text, dates in the server's
// forms; what cannot be read is absent.
class DealDto {
public:
    // Throws TypeFailure with `missingName` when the map has no name (or a null one): a row the
    // lists could neither open nor tell apart from another.
    static Deal fromJson(const Json& map);

    static inline const QString missingName = QStringLiteral("CRM Deal payload has no \"name\".");
};

// What the deals list shows: a stage, a search of the organization, both or neither.
using DealFilter = CrmFilter;
