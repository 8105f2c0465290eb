#pragma once
// The newest live sales invoice of one order, as the order page's invoice section shows it.
//
//   const OrderInvoice invoice = OrderInvoice::fromDoc(row);   // throws TypeFailure for a wrong type
//   if (invoice.hasInvoice()) ... invoice.status == OrderInvoiceStatus::paid ...

#include "core/design/status_colors.h"
#include "core/json/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

class OrderInvoiceStatus {
public:
    enum Value { notDrafted, drafted, paid };

    constexpr OrderInvoiceStatus(Value value = notDrafted) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // None or "" is not drafted; otherwise the text, trimmed and in lower case, is paid when it
    // reads "paid" and drafted whatever else it says ("draft", "unpaid", "submitted",
    // "already_drafted", ...).
    static OrderInvoiceStatus fromString(const std::optional<QString>& text);
    StatusIntent intent() const;
    // The catalogue key of the label.
    QString labelKey() const;

private:
    Value m_value;
};

struct OrderInvoice {
    std::optional<QString> name;
    double grandTotal = 0;
    OrderInvoiceStatus status;
    // A date alone is local midnight at its start.
    std::optional<QDateTime> postingDate;

    bool operator==(const OrderInvoice&) const = default;

    bool hasInvoice() const { return name && !name->isEmpty(); }

    // An absent or empty document is the empty invoice. `name` and `status` must be texts and
    // `grand_total` a number (a numeric text too is refused) when present: anything else throws
    // TypeFailure. A `posting_date` that is not an ISO date text gives no date.
    static OrderInvoice fromDoc(const Json& doc);
};

// The name of the invoice a draft answer gives ("" when it names none): its `invoice` as a text,
// trimmed, or a number's text form; any other value names none.
QString draftedInvoiceName(const Json& answer);
