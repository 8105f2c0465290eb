#pragma once
// A proposal: the lines the user drafts, and the quotation the server makes of them.

#include "core/json/json.h"

#include <QString>
#include <optional>

struct ProposalItem {
    QString itemCode;
    double qty = 1;
    double rate = 0;        // unit price in tenge
    QString description;
    bool operator==(const ProposalItem&) const = default;

    // `item_code` trimmed, `qty` and `rate` as reals (1 travels as 1.0), `description` trimmed and
    // only when something is left.
    Json toJson() const;
};

struct ProposalResult {
    QString quotation;
    QString status = QStringLiteral("drafted");
    std::optional<QString> customer;
    std::optional<QString> validTill;   // the last valid day as the server writes it
    bool operator==(const ProposalResult&) const = default;

    // The draft answer (its `message` object when there is one). Throws TypeFailure when
    // `customer` or `valid_till` is present but not a text.
    static ProposalResult fromAnswer(const Json& body);
    // A row of the enquiry's newest quotation.
    static ProposalResult fromQuotationRow(const Json& row);
};
