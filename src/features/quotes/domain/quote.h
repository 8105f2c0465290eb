#pragma once
// A quotation as the quotes list shows it: its status with the server's wording and tone, the
// customer it is for, how long it is valid and its total; and the filter of the quotes tab.

#include "core/design/status_colors.h"
#include "core/json/json.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

class QuoteStatus {
public:
    // In the order of the status filter.
    enum Value { draft, open, replied, partiallyOrdered, ordered, lost, cancelled, expired };

    constexpr QuoteStatus(Value value = draft) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // The server's text: "Draft", "Partially Ordered", ...
    QString wire() const;
    StatusIntent intent() const;
    // Ordered, lost, cancelled and expired quotes are settled: no validity rule applies to them.
    bool isClosed() const { return m_value == ordered || m_value == lost || m_value == cancelled || m_value == expired; }

    // The status whose wire text equals the text exactly (case and blanks count); draft otherwise.
    static QuoteStatus fromWire(const std::optional<QString>& wire);
    static constexpr std::array<Value, 8> all{draft, open, replied, partiallyOrdered, ordered, lost, cancelled, expired};

private:
    Value m_value;
};

struct Quote {
    QString name;  // the document name in its text form; the identity
    QuoteStatus status;
    std::optional<QString> customerName;
    std::optional<QString> partyName;
    std::optional<QDateTime> validTill;  // a date alone is local midnight at the start of that day
    std::optional<double> grandTotal;
    std::optional<QString> currency;     // the code of grandTotal's currency; none means tenge

    bool operator==(const Quote& other) const { return name == other.name; }

    // The customer's name, else the party's, else the document name.
    QString title() const;

    // Past its validity: an open quote counts as expired from the first moment of its valid-till day.
    bool isExpiredAt(const QDateTime& now) const;
    // Valid for less than eight more whole days (up to 7 days 23:59 ahead), and not yet expired.
    bool expiresSoon(const QDateTime& now) const;

    // Never fails on odd values: each falls back to none (the status to draft).
    static Quote fromJson(const Json& row);
};

inline size_t qHash(const Quote& quote, size_t seed = 0) { return qHash(quote.name, seed); }

// The quotes tab's filter: a status and the search text as typed (none when the box is empty).
struct QuoteFilter {
    std::optional<QuoteStatus> status;
    std::optional<QString> search;

    bool operator==(const QuoteFilter& other) const
    {
        return search == other.search && status.has_value() == other.status.has_value()
               && (!status || QuoteStatus::Value(*status) == QuoteStatus::Value(*other.status));
    }
};

size_t qHash(const QuoteFilter& filter, size_t seed = 0);
