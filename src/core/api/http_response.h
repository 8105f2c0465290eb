#pragma once
// One answer of the server as the HTTP layer saw it: status, raw and decoded body, headers.

#include "core/json/json.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QUrl>
#include <utility>

struct HttpResponse {
    int statusCode = 0;
    QByteArray body;   // the bytes as received
    Json data;         // decoded body: JSON when it parses, else the text itself; null when empty
    // Headers as Qt reports them: repeated Set-Cookie headers joined by "\n", other repeated
    // headers joined by ", ".
    QList<std::pair<QByteArray, QByteArray>> headers;
    QUrl url;

    // Every value of a header (name compared without case). Set-Cookie values come one per entry.
    QList<QByteArray> headerValues(QByteArrayView name) const;

    // What every client of the system makes of a body: JSON when it parses, the text otherwise,
    // and null for an empty (or blank) body.
    static Json decode(const QByteArray& body);
};
