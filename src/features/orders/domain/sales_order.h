#pragma once
// A sales order as every order screen and the global search see it, its status with the server's
// wording and the tone of its chip, and one page of orders as the server lists them. Amounts are
// in tenge.

#include "core/design/status_colors.h"
#include "core/json/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class SalesOrderStatus {
public:
    // In the order of the status filter; the label is chosen by this index.
    enum Value { draft, toDeliverAndBill, toBill, toDeliver, completed, cancelled, closed, onHold };

    constexpr SalesOrderStatus(Value value = draft) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // The server's text: "Draft", "To Deliver and Bill", "On Hold", ...
    QString wire() const;
    StatusIntent intent() const;

    // The status whose wire text equals the text exactly (case and blanks count); draft otherwise.
    static SalesOrderStatus fromWire(const std::optional<QString>& wire);
    static constexpr std::array<Value, 8> all{draft, toDeliverAndBill, toBill, toDeliver,
                                              completed, cancelled, closed, onHold};

private:
    Value m_value;
};

struct SalesOrder {
    QString name;       // trimmed; "" when missing, blank or not a text
    QString customer;   // as name
    SalesOrderStatus status;
    std::optional<QDateTime> transactionDate;  // a date alone is local midnight at its start
    std::optional<QDateTime> deliveryDate;
    double grandTotal = 0;
    double perDelivered = 0;  // the delivered share in percent, 0 to 100
    std::optional<QString> tavrinState;  // the company's own production state
    double advancePaid = 0;

    // Two rows are the same order when their names are.
    bool operator==(const SalesOrder& other) const { return name == other.name; }

    // Late from the first moment after the delivery date, unless completed, closed or cancelled.
    bool isLateAt(const QDateTime& now) const;

    // Lenient for every member but "status", which must be a text or missing: anything else
    // throws TypeFailure.
    static SalesOrder fromJson(const Json& row);
};

inline size_t qHash(const SalesOrder& order, size_t seed = 0) { return qHash(order.name, seed); }

struct SalesOrdersPage {
    QList<SalesOrder> orders;  // in the server's order
    // The server's count of all matching orders; the rows of this page when it sends no number.
    int total = 0;

    // A payload that is not an object, or whose "orders" is not a list, is an empty page; elements
    // that are not objects are skipped.
    static SalesOrdersPage fromJson(const Json& payload);
};

namespace salesorder {
// The date reader shared by the order records: a text, trimmed, as an ISO 8601 date or date and
// time; blank, unparsable text and every other JSON type give none.
std::optional<QDateTime> date(const Json& row, std::string_view key);
}  // namespace salesorder
