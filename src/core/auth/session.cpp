/*
 * Brings typed server addresses to one form, so that "host" and "host/" name the same server.
 */
#include "core/auth/session.h"

#include <QUrl>

QString normaliseServerUrl(const QString& text)
{
    QString url = text.trimmed();
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    // Blank or slash-only text stays empty instead of becoming a bare scheme.
    if (url.isEmpty())
        return url;
    if (url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://")))
        return url;
    return QStringLiteral("https://") + url;
}

