#pragma once
// Every location of the application and what each route hands its screen.

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// What a route takes from its location for its screen (names as the screens read them from
// `route.args`).
enum class RouteArgs {
    None,
    ClaimServer,    // "server": the extra value when it is a text, else the query "server", else ""
    SalesTab,       // "tab": the sales tab named by the query "tab" (deals when unknown)
    Id,             // "id": the path parameter id
    Name,           // "name": the path parameter name
    ItemCode,       // "itemCode": the path parameter itemCode
    Workstation,    // "workstation": the path parameter, or null on "/workstations" itself
    SalesOrder,     // "salesOrder": the query "sales_order", or null
    Capture,        // "capture": the query "capture", or null
};

struct RouteDef {
    QString pattern;    // full path; ":x" segments are parameters
    QString screen;     // the QML file (base name) that shows the route
    int branch = -1;    // -1 beside the shell, else the shell branch it shows in
    int parent = -1;    // index of the parent route, built beneath it when the location is gone to
    RouteArgs args = RouteArgs::None;
};

const QList<RouteDef>& routeTable();

// A location split into its path (without query and fragment; a trailing "/" dropped) and its
// decoded query parameters (the last of repeated names wins; "+" reads as a space).
struct ParsedLocation {
    QString path;
    QMap<QString, QString> query;
};
ParsedLocation parseLocation(const QString& location);

// One page a location resolves to.
struct RouteMatch {
    QString location;           // the location as asked (after redirects), query included
    QString path;
    int route = -1;             // index in routeTable(); -1 for the not-found and error pages
    QString screen;
    int branch = -1;
    QVariantMap params;         // decoded path parameters
    QMap<QString, QString> query;
    QVariant extra;
    QVariantMap args;           // what the route gives its screen
    QString key;                // pages with equal keys are the same page (kept, not rebuilt)

    bool isBranchRoot() const;
    QVariantMap toVariant() const;
};

inline const QString kNotFoundScreen = QStringLiteral("NotFoundScreen");
inline const QString kRouteErrorScreen = QStringLiteral("RouteErrorScreen");

// The route the location names, or nullopt when none does.
std::optional<RouteMatch> matchLocation(const QString& location, const QVariant& extra = {});
// The pages a location builds when gone to: its parents first, the match itself last.
QList<RouteMatch> matchChain(const RouteMatch& leaf);
// The root page of a branch (its root path without query).
RouteMatch branchRootMatch(int branch);
RouteMatch notFoundMatch(const QString& location);
// The page shown when the redirects of a location did not end: the locations they went through.
RouteMatch errorMatch(const QString& location, const QStringList& redirects);
