/*
 * Holds the rules of a quotation: how its status maps to the server's text and to a tone, when its
 * validity has run out or soon will, and how a JSON row becomes a record. Both validity rules need
 * a date and a status that is not closed, so a settled quote is neither expired nor about to
 * expire by date.
 */
#include "features/quotes/domain/quote.h"

#include <QHashFunctions>

QString QuoteStatus::wire() const
{
    // There is no default case, so a compiler that checks enum switches can point out a status
    // added later but not handled.
    switch (m_value) {
    case draft: return QStringLiteral("Draft");
    case open: return QStringLiteral("Open");
    case replied: return QStringLiteral("Replied");
    case partiallyOrdered: return QStringLiteral("Partially Ordered");
    case ordered: return QStringLiteral("Ordered");
    case lost: return QStringLiteral("Lost");
    case cancelled: return QStringLiteral("Cancelled");
    case expired: return QStringLiteral("Expired");
    }
    return QStringLiteral("Draft");
}

StatusIntent QuoteStatus::intent() const
{
    switch (m_value) {
    case open:
    case replied: return StatusIntent::info;
    case partiallyOrdered: return StatusIntent::warning;
    case ordered: return StatusIntent::success;
    case lost: return StatusIntent::danger;
    case draft:
    case cancelled:
    case expired: return StatusIntent::neutral;
    }
    return StatusIntent::neutral;
}

QuoteStatus QuoteStatus::fromWire(const std::optional<QString>& wire)
{
    if (wire) {
        // Comparing with wire() keeps both directions on one table of texts. A new status is
        // recognised only once it is also in all.
        for (Value value : all)
            if (QuoteStatus(value).wire() == *wire)
                return value;
    }
    return draft;
}

QString Quote::title() const
{
    if (customerName)
        return *customerName;
    if (partyName)
        return *partyName;
    return name;
}

bool Quote::isExpiredAt(const QDateTime& now) const
{
    return validTill && !status.isClosed() && now > *validTill;
}

bool Quote::expiresSoon(const QDateTime& now) const
{
    // The date must still lie ahead: a past one gives zero or fewer days and would pass the check
    // below.
    if (!validTill || status.isClosed() || !(*validTill > now))
        return false;
    // Whole days rounded toward zero: 7 days 23:59 ahead still counts, 8 days do not.
    const qint64 days = now.msecsTo(*validTill) / (qint64(24) * 3600 * 1000);
    return days < 8;
}

Quote Quote::fromJson(const Json& row)
{
    Quote out;
    out.name = json::text(row, "name", json::asWritten).value_or(QString());
    // A status is matched exactly as sent, blanks included; only a text can name one, anything else
    // is as unknown as a misspelt one.
    out.status = QuoteStatus::fromWire(json::text(row, "status", json::asWritten | json::stringOnly));
    out.customerName = json::text(row, "customer_name", json::stringOnly);
    out.partyName = json::text(row, "party_name", json::stringOnly);
    // A missing or null date leaves validTill unset, which turns both validity rules off.
    if (const Json* validTill = json::member(row, "valid_till"); validTill && !validTill->is_null())
        out.validTill = json::parseDateTime(json::textForm(*validTill));
    out.grandTotal = json::number(row, "grand_total");
    out.currency = json::text(row, "currency", json::stringOnly);
    return out;
}

size_t qHash(const QuoteFilter& filter, size_t seed)
{
    // Draft is 0 in the enum, so -1 keeps "no status" apart from it.
    const int status = filter.status ? int(QuoteStatus::Value(*filter.status)) : -1;
    // Equality tells an absent search from an empty one, so its presence is hashed beside the
    // text.
    return qHashMulti(seed, status, filter.search.has_value(), filter.search.value_or(QString()));
}
