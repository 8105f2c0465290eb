#include "core/navigation/start_screens.h"

#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/navigation/screen_registry.h"

#include <algorithm>

namespace screens {

QList<QUrl> atStart(std::optional<bool> credentials, const QString& start)
{
    const QString splash = QStringLiteral("/");
    QList<QUrl> urls;
    const auto add = [&urls](const QUrl& url) {
        if (!urls.contains(url))
            urls << url;
    };
    const auto addPages = [&add](const QString& location) {
        const auto match = matchLocation(location);
        if (!match)
            return;
        const QList<RouteMatch> chain = matchChain(*match);
        if (std::any_of(chain.begin(), chain.end(), [](const RouteMatch& page) { return page.branch >= 0; }))
            add(shellUrl());
        for (const RouteMatch& page : chain)
            add(urlFor(page.screen));
    };
    // The splash stands while the session is restored; without credentials the restore is over before
    // the window is made.
    if (credentials.value_or(true))
        addPages(splash);
    if (!credentials)
        return urls;
    const AuthState restored{false, *credentials};
    QString location = start.isEmpty() ? splash : start;
    // The session's redirects end after a step or two; the bound only guards against a loop.
    for (int step = 0; step < 4; ++step) {
        const auto next = Router::sessionRedirect(restored, parseLocation(location).path);
        if (!next || *next == location)
            break;
        location = *next;
    }
    addPages(location);
    return urls;
}

}  // namespace screens
