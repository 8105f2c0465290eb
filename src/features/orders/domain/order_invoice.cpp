/*
 * Reads an order's invoice document into a value type and gives its status a tone and a label key.
 * The status text is reduced to three states, with everything that is neither blank nor "paid"
 * counting as drafted. A separate helper takes the invoice name out of the answer to a draft
 * request.
 */
#include "features/orders/domain/order_invoice.h"

#include "core/json/strict_text.h"
#include "features/orders/domain/sales_order.h"

OrderInvoiceStatus OrderInvoiceStatus::fromString(const std::optional<QString>& text)
{
    // A blank status says no more than an absent one.
    const QString word = text ? text->trimmed().toLower() : QString();
    if (word.isEmpty())
        return notDrafted;
    // The whole word must match, so " Paid " is paid while "unpaid" and "partly paid" are drafted.
    return word == QLatin1String("paid") ? paid : drafted;
}

StatusIntent OrderInvoiceStatus::intent() const
{
    switch (m_value) {
    case notDrafted: return StatusIntent::info;
    case drafted: return StatusIntent::warning;
    case paid: return StatusIntent::success;
    }
    return StatusIntent::info;
}

QString OrderInvoiceStatus::labelKey() const
{
    switch (m_value) {
    case notDrafted: return QStringLiteral("orderInvoiceStatusNotIssued");
    case drafted: return QStringLiteral("orderInvoiceStatusIssued");
    case paid: return QStringLiteral("orderInvoiceStatusPaid");
    }
    return QStringLiteral("orderInvoiceStatusNotIssued");
}

OrderInvoice OrderInvoice::fromDoc(const Json& doc)
{
    OrderInvoice out;
    if (!doc.is_object() || doc.empty())
        return out;
    out.name = json::strictText(doc, "name");
    out.grandTotal = json::strictNumber(doc, "grand_total").value_or(0);
    // The state comes from the status text alone: a named invoice with a blank status is not
    // drafted, though hasInvoice() is true for it.
    out.status = OrderInvoiceStatus::fromString(json::strictText(doc, "status"));
    out.postingDate = salesorder::date(doc, "posting_date");
    return out;
}

QString draftedInvoiceName(const Json& answer)
{
    const Json* invoice = json::present(answer, "invoice");
    if (!invoice)
        return {};
    if (invoice->is_string())
        return QString::fromStdString(invoice->get<std::string>()).trimmed();
    // A numeric name is accepted in its text form; a boolean, list or object falls through to the
    // empty name.
    if (invoice->is_number())
        return json::textForm(*invoice);
    return {};
}
