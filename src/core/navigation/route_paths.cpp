/*
 * Builds location texts from raw document names: a name that becomes a path segment goes through
 * `segment`, the one that travels in a query is percent-encoded whole, and the route table's
 * parser turns both back into the same names.
 */
#include "core/navigation/route_paths.h"

#include <QUrl>

// Escapes in one pass over the source, so an added "%" is not escaped again. "A/1%" becomes
// "A%2F1%25", which the path decoding turns back into "A/1%".
QString Routes::segment(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        switch (c.unicode()) {
        case '%': out += QLatin1String("%25"); break;
        case '/': out += QLatin1String("%2F"); break;
        case '?': out += QLatin1String("%3F"); break;
        case '#': out += QLatin1String("%23"); break;
        default: out += c;
        }
    }
    return out;
}

QString Routes::customer(const QString& name) { return QStringLiteral("/sales/customer/") + segment(name); }
QString Routes::lead(const QString& name) { return QStringLiteral("/sales/lead/") + segment(name); }
QString Routes::deal(const QString& name) { return QStringLiteral("/sales/deal/") + segment(name); }
QString Routes::stockItem(const QString& itemCode) { return QStringLiteral("/warehouse/") + segment(itemCode); }
QString Routes::workOrder(const QString& name) { return QStringLiteral("/production/") + segment(name); }
QString Routes::order(const QString& name) { return QStringLiteral("/orders/") + segment(name); }
QString Routes::bazisImport(const QString& salesOrder)
{
    // `segment` leaves "&" and "+", which a query reads as a separator and a blank.
    return QStringLiteral("/bazis-import?sales_order=") + QString::fromLatin1(QUrl::toPercentEncoding(salesOrder));
}
QString Routes::heroTag(const QString& name) { return QStringLiteral("title:") + name; }
