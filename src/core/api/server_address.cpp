/*
 * Judges an address by its text alone, with no name lookup: the scheme decides first, and only
 * plain http goes on to the loopback test of its host.
 */
#include "core/api/server_address.h"

#include <QHostAddress>
#include <QUrl>

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    // A host name that is no literal address parses to a null one and counts as remote.
    return !address.isNull() && address.isLoopback();
}

bool isSecureServerUrl(const QString& normalisedUrl)
{
    const QUrl url(normalisedUrl);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}
