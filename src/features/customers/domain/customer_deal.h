#pragma once
// One of a customer's deals as the customer page lists them: the columns of the deals list.

#include "core/json/json.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>

// A deal row without a name cannot be told apart from another; the whole read fails.
class CustomerDealFormatError : public std::runtime_error {
public:
    explicit CustomerDealFormatError(const std::string& what) : std::runtime_error(what) {}
};

struct CustomerDeal {
    QString name;
    QString organization;  // "—" when none
    QString status;        // "" when none
    std::optional<QString> nextStep;
    std::optional<QString> mobileNo;
    std::optional<QDateTime> modified;

    bool operator==(const CustomerDeal& other) const { return name == other.name; }

    // Texts from any value (a number or flag as its text), trimmed, empty as none; throws
    // CustomerDealFormatError when "name" is missing or null.
    static CustomerDeal fromJson(const Json& row);
};
