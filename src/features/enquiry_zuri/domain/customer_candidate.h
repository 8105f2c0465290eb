#pragma once
// An existing customer that matches the name typed for a conversion, and the refusal that carries
// them when the server cannot tell which one is meant.

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

struct CustomerCandidate {
    QString name;                 // the document name, sent back as `customer`
    QString customerName;         // `customer_name`, else `name`
    std::optional<QString> mobileNo;
    bool operator==(const CustomerCandidate&) const = default;

    // Throws TypeFailure when `mobile_no` is present but not a text.
    static CustomerCandidate fromJson(const Json& row);
};

// Not a FrappeException: the screen answers it with the list of candidates, never with a banner.
class AmbiguousCustomerException : public std::runtime_error {
public:
    AmbiguousCustomerException(QString message, QList<CustomerCandidate> candidates)
        : std::runtime_error(message.toStdString()), m_message(std::move(message)),
          m_candidates(std::move(candidates)) {}

    const QString& message() const { return m_message; }
    const QList<CustomerCandidate>& candidates() const { return m_candidates; }

    // The refusal a 409 payload stands for, or none when it is an ordinary conflict: a `status` of
    // "ambiguous_customer" or a list under `candidates`.
    static std::optional<AmbiguousCustomerException> fromPayload(const Json& payload);

private:
    QString m_message;
    QList<CustomerCandidate> m_candidates;
};
