/*
 * Picks the start location out of the command line, checks it against the route table and hands it
 * to the router, which decides when to open it.
 */
#include "core/navigation/start_location.h"

#include "core/logging/log_categories.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router_provider.h"

#include <QDebug>

namespace {

const QLatin1String kPrefix("--location=");

}  // namespace

bool isStartLocation(const QString& location)
{
    return location.startsWith(QLatin1Char('/')) && matchLocation(location).has_value();
}

std::optional<QString> startLocationFrom(const QStringList& arguments)
{
    std::optional<QString> out;
    for (const QString& arg : arguments) {
        if (!arg.startsWith(kPrefix))
            continue;
        const QString location = arg.mid(kPrefix.size());
        // A rejected argument leaves an earlier result in place: "--location=/sales" followed by
        // "--location=sales" still gives "/sales", since the second lacks the slash.
        if (isStartLocation(location))
            out = location;
        else
            qCWarning(logNavigation) << "--location names no screen (a path such as /admin-stats):" << location;
    }
    return out;
}

void applyStartLocation(di::Container& container, const QString& location)
{
    container.read(routerProvider)->setStartLocation(location);
}
