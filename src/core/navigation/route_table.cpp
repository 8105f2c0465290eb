/*
 * Holds the table of routes and turns a location text into the page, or chain of pages, it stands
 * for. `matchLocation` parses the text, takes the first pattern in table order that fits, and has
 * `makeMatch` fill in the screen, its arguments and the page key. `matchChain` then puts the
 * parents beneath that match by following the parent indexes. Locations that fit no route, or
 * whose redirects do not end, get pages with route and branch -1. The table is built on first use
 * and then stays constant, so indexes into it remain valid.
 */
#include "core/navigation/route_table.h"

#include "core/navigation/app_destination.h"
#include "core/navigation/route_paths.h"
#include "core/navigation/sales_tab.h"

#include <QUrl>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent-decoding that leaves a "%" without two hex digits as it stands.
QString decode(QString text, bool plusIsSpace)
{
    // This comes before the escapes are decoded, so that "%2B" still yields a real plus sign.
    if (plusIsSpace)
        text.replace(QLatin1Char('+'), QLatin1Char(' '));
    if (!text.contains(QLatin1Char('%')))
        return text;
    // A character outside ASCII spans several escapes, so the bytes are gathered first and read as
    // UTF-8 at the end: "%C3%A9" gives two bytes but one character, "é".
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        // Both digits must lie inside the text: "100%" and "%4" stay as they are, while "%41"
        // becomes 4 * 16 + 1 = 65, "A".
        if (in[i] == '%' && i + 2 < in.size() && hexValue(in[i + 1]) >= 0 && hexValue(in[i + 2]) >= 0) {
            out += char(hexValue(in[i + 1]) * 16 + hexValue(in[i + 2]));
            i += 2;
        } else {
            out += in[i];
        }
    }
    return QString::fromUtf8(out);
}

QList<RouteDef> buildTable()
{
    using A = RouteArgs;
    QList<RouteDef> t;
    // Returns the index of the new row, which child routes take as their parent, so a parent must
    // be added before its children. As the first fitting row wins in `matchLocation`, a literal
    // path such as "/orders/new" would have to stand above "/orders/:name".
    auto add = [&t](QString pattern, QString screen, int branch = -1, int parent = -1, A args = A::None) {
        t.append(RouteDef{std::move(pattern), std::move(screen), branch, parent, args});
        return int(t.size() - 1);
    };
    // Beside the shell, in table order.
    add(QStringLiteral("/"), QStringLiteral("SplashScreen"));
    add(QStringLiteral("/login"), QStringLiteral("LoginScreen"));
    add(QStringLiteral("/register"), QStringLiteral("RegisterScreen"));
    add(QStringLiteral("/claim"), QStringLiteral("ClaimScreen"), -1, -1, A::ClaimServer);
    add(QStringLiteral("/settings/company"), QStringLiteral("CompanyDetailsScreen"));
    add(QStringLiteral("/settings/ai"), QStringLiteral("AiSettingsScreen"));
    add(QStringLiteral("/settings/channels"), QStringLiteral("ChannelSettingsScreen"));
    add(QStringLiteral("/settings/deliveries"), QStringLiteral("DeliveryCentreScreen"));
    add(QStringLiteral("/settings/instructions"), QStringLiteral("WorkInstructionsScreen"));
    add(QStringLiteral("/settings/memory"), QStringLiteral("MemoryScreen"));
    const int orders = add(QStringLiteral("/orders"), QStringLiteral("OrdersScreen"));
    add(QStringLiteral("/orders/:name"), QStringLiteral("OrderDetailScreen"), -1, orders, A::Name);
    add(QStringLiteral("/production/:id"), QStringLiteral("WorkOrderDetailScreen"), -1, -1, A::Id);
    add(QStringLiteral("/warehouse/:itemCode"), QStringLiteral("StockDetailScreen"), -1, -1, A::ItemCode);
    const int workstations = add(QStringLiteral("/workstations"), QStringLiteral("WorkstationsScreen"), -1, -1,
                                 A::Workstation);
    add(QStringLiteral("/workstations/:workstation"), QStringLiteral("WorkstationsScreen"), -1, workstations,
        A::Workstation);
    add(QStringLiteral("/today"), QStringLiteral("TodayScreen"));
    add(QStringLiteral("/admin-stats"), QStringLiteral("AdminStatsScreen"));
    add(QStringLiteral("/team"), QStringLiteral("TeamScreen"));
    add(QStringLiteral("/items"), QStringLiteral("ItemsScreen"));
    add(QStringLiteral("/materials"), QStringLiteral("MaterialsScreen"));
    add(QStringLiteral("/hardware"), QStringLiteral("HardwareScreen"));
    add(QStringLiteral("/settings/warehouses"), QStringLiteral("WarehousesScreen"));
    add(QStringLiteral("/settings/integrations"), QStringLiteral("IntegrationSettingsScreen"));
    add(QStringLiteral("/bazis-import"), QStringLiteral("BazisImportScreen"), -1, -1, A::SalesOrder);
    add(QStringLiteral("/enquiry-flow"), QStringLiteral("EnquiryZuriScreen"), -1, -1, A::Capture);
    add(QStringLiteral("/outbox"), QStringLiteral("OutboxScreen"));
    add(QStringLiteral("/search"), QStringLiteral("SearchScreen"));
    add(QStringLiteral("/settings"), QStringLiteral("SettingsScreen"));
    // The shell's branches: root first, then its children.
    add(QStringLiteral("/chat"), QStringLiteral("ChatScreen"), 0);
    // Branch numbers must equal positions in `appDestinations()`, since `branchRootMatch` finds a
    // branch's root path there. A child carries its parent's branch, because the whole chain goes
    // into one branch stack.
    const int dashboard = add(QStringLiteral("/dashboard"), QStringLiteral("DashboardScreen"), 1);
    add(QStringLiteral("/dashboard/approvals"), QStringLiteral("ApprovalsScreen"), 1, dashboard);
    add(QStringLiteral("/dashboard/notifications"), QStringLiteral("NotificationsScreen"), 1, dashboard);
    add(QStringLiteral("/dashboard/production"), QStringLiteral("OperationsScreen"), 1, dashboard);
    const int sales = add(QStringLiteral("/sales"), QStringLiteral("SalesScreen"), 2, -1, A::SalesTab);
    add(QStringLiteral("/sales/deal/:id"), QStringLiteral("DealDetailScreen"), 2, sales, A::Id);
    add(QStringLiteral("/sales/lead/:id"), QStringLiteral("LeadDetailScreen"), 2, sales, A::Id);
    add(QStringLiteral("/sales/customer/:id"), QStringLiteral("CustomerDetailScreen"), 2, sales, A::Id);
    add(QStringLiteral("/tasks"), QStringLiteral("TasksScreen"), 3);
    add(QStringLiteral("/profile"), QStringLiteral("ProfileScreen"), 4);
    return t;
}

QString keyText(const QVariant& v)
{
    // An absent value gets a marker of its own, so that a page without the value and one with an
    // empty text have different keys.
    if (v.isNull())
        return QStringLiteral("\x01");
    return v.toString();
}

QVariant queryValue(const QMap<QString, QString>& query, const QString& name)
{
    auto it = query.find(name);
    return it == query.end() ? QVariant() : QVariant(*it);
}

QVariantMap argsFor(const RouteDef& def, const QVariantMap& params, const QMap<QString, QString>& query,
                    const QVariant& extra)
{
    QVariantMap args;
    switch (def.args) {
    case RouteArgs::None: break;
    case RouteArgs::ClaimServer:
        if (extra.typeId() == QMetaType::QString)
            args[QStringLiteral("server")] = extra.toString();
        else
            args[QStringLiteral("server")] = query.value(QStringLiteral("server"));
        break;
    case RouteArgs::SalesTab: {
        auto it = query.find(QStringLiteral("tab"));
        const auto name = it == query.end() ? std::nullopt : std::optional<QString>(*it);
        // The name is turned into a tab and back, so that locations which end at the same tab have
        // equal arguments, and thus equal keys, and count as one page.
        args[QStringLiteral("tab")] = salesTabName(salesTabFromName(name));
        break;
    }
    case RouteArgs::Id: args[QStringLiteral("id")] = params.value(QStringLiteral("id")); break;
    case RouteArgs::Name: args[QStringLiteral("name")] = params.value(QStringLiteral("name")); break;
    case RouteArgs::ItemCode: args[QStringLiteral("itemCode")] = params.value(QStringLiteral("itemCode")); break;
    case RouteArgs::Workstation:
        args[QStringLiteral("workstation")] = params.value(QStringLiteral("workstation"));
        break;
    case RouteArgs::SalesOrder: args[QStringLiteral("salesOrder")] = queryValue(query, QStringLiteral("sales_order")); break;
    case RouteArgs::Capture: args[QStringLiteral("capture")] = queryValue(query, QStringLiteral("capture")); break;
    }
    return args;
}

// The key is the pattern followed by the arguments in the map's sorted order: "/orders/A1" gives
// "/orders/:name|name=A1". Query parameters and extra values that do not become arguments leave it
// unchanged, so going from "/tasks" to "/tasks?x=1" keeps the page.
QString keyFor(const QString& pattern, const QVariantMap& args)
{
    QString key = pattern;
    for (auto it = args.begin(); it != args.end(); ++it)
        key += QLatin1Char('|') + it.key() + QLatin1Char('=') + keyText(it.value());
    return key;
}

RouteMatch makeMatch(int index, const QString& location, const QString& path, QVariantMap params,
                     QMap<QString, QString> query, const QVariant& extra)
{
    const RouteDef& def = routeTable()[index];
    RouteMatch m;
    m.location = location;
    m.path = path;
    m.route = index;
    m.screen = def.screen;
    m.branch = def.branch;
    // The arguments are read here, before the next lines move `params` and `query` away.
    m.args = argsFor(def, params, query, extra);
    m.params = std::move(params);
    m.query = std::move(query);
    m.extra = extra;
    m.key = keyFor(def.pattern, m.args);
    return m;
}

// Keeps the "?" so that the result can be appended to a parent's path; a lone "?" counts as no
// query.
QString queryText(const QString& location)
{
    const int q = location.indexOf(QLatin1Char('?'));
    if (q < 0)
        return {};
    QString rest = location.mid(q);
    const int hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.truncate(hash);
    return rest.size() > 1 ? rest : QString();
}

}  // namespace

const QList<RouteDef>& routeTable()
{
    static const QList<RouteDef> table = buildTable();
    return table;
}

ParsedLocation parseLocation(const QString& location)
{
    ParsedLocation out;
    QString text = location;
    // The fragment goes first, so a "?" inside it starts no query.
    const int hash = text.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        text.truncate(hash);
    const int q = text.indexOf(QLatin1Char('?'));
    // The path stays encoded here; `matchLocation` decodes each segment only after splitting, so
    // that "%2F" starts no new segment.
    out.path = q >= 0 ? text.left(q) : text;
    // An empty path means the root, and the loop below stops at one character so that "/" itself
    // survives.
    if (out.path.isEmpty())
        out.path = QStringLiteral("/");
    while (out.path.size() > 1 && out.path.endsWith(QLatin1Char('/')))
        out.path.chop(1);
    if (q >= 0) {
        // Splitting comes before decoding, so an encoded "&" or "=" stays inside its value. Only
        // the first "=" of a pair separates: "a=b=c" gives "a" the value "b=c".
        const auto pairs = text.mid(q + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts);
        for (const QString& pair : pairs) {
            const int eq = pair.indexOf(QLatin1Char('='));
            const QString name = decode(eq >= 0 ? pair.left(eq) : pair, true);
            const QString value = eq >= 0 ? decode(pair.mid(eq + 1), true) : QString();
            out.query.insert(name, value);
        }
    }
    return out;
}

bool RouteMatch::isBranchRoot() const
{
    // The first test keeps -1, the index of the not-found and error pages, away from the table
    // lookup.
    return route >= 0 && branch >= 0 && routeTable()[route].parent < 0;
}

QVariantMap RouteMatch::toVariant() const
{
    QVariantMap query;
    for (auto it = this->query.begin(); it != this->query.end(); ++it)
        query.insert(it.key(), it.value());
    return QVariantMap{
        {QStringLiteral("location"), location}, {QStringLiteral("path"), path},
        {QStringLiteral("screen"), screen},     {QStringLiteral("branch"), branch},
        {QStringLiteral("params"), params},     {QStringLiteral("query"), query},
        {QStringLiteral("extra"), extra},       {QStringLiteral("args"), args},
    };
}

std::optional<RouteMatch> matchLocation(const QString& location, const QVariant& extra)
{
    const ParsedLocation parsed = parseLocation(location);
    if (!parsed.path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    // Empty parts are skipped here and in the patterns, so "/" has no segments and fits only the
    // splash route.
    const QStringList segments = parsed.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const auto& table = routeTable();
    for (int i = 0; i < table.size(); ++i) {
        const QStringList pattern = table[i].pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (pattern.size() != segments.size())
            continue;
        QVariantMap params;
        bool ok = true;
        for (int s = 0; s < pattern.size() && ok; ++s) {
            // "/orders/A%2F1" has the segments "orders" and "A%2F1"; the second fills `name` with
            // "A/1". Literal segments are compared undecoded and with case.
            if (pattern[s].startsWith(QLatin1Char(':')))
                params.insert(pattern[s].mid(1), decode(segments[s], false));
            else
                ok = pattern[s] == segments[s];
        }
        if (ok)
            return makeMatch(i, location, parsed.path, std::move(params), parsed.query, extra);
    }
    return std::nullopt;
}

QList<RouteMatch> matchChain(const RouteMatch& leaf)
{
    QList<RouteMatch> chain{leaf};
    if (leaf.route < 0)
        return chain;
    const QString query = queryText(leaf.location);
    // Each parent goes in front of the chain: "/orders/A1?x=1" yields "/orders?x=1", then the
    // order itself.
    for (int parent = routeTable()[leaf.route].parent; parent >= 0; parent = routeTable()[parent].parent) {
        // A parent sees the same parameters and query as its child, but never the extra value.
        QString path = routeTable()[parent].pattern;
        QVariantMap params;
        for (auto it = leaf.params.begin(); it != leaf.params.end(); ++it) {
            const QString slot = QLatin1Char(':') + it.key();
            if (path.contains(slot)) {
                // Parameters hold decoded text, so they are escaped again to form a valid path.
                path.replace(slot, Routes::segment(it.value().toString()));
                params.insert(it.key(), it.value());
            }
        }
        chain.prepend(makeMatch(parent, path + query, path, params, leaf.query, QVariant()));
    }
    return chain;
}

RouteMatch branchRootMatch(int branch)
{
    // `branch` must be a valid position, and the destination's path must be a route in the table,
    // since the match is taken without a test.
    return *matchLocation(appDestinations().at(branch).path);
}

// Route and branch keep their default -1, so the page is shown beside the shell and has no
// parents. The location in the key makes two unknown locations two different pages.
RouteMatch notFoundMatch(const QString& location)
{
    RouteMatch m;
    m.location = location;
    m.path = parseLocation(location).path;
    m.screen = kNotFoundScreen;
    m.args = {{QStringLiteral("location"), location}};
    m.key = kNotFoundScreen + QLatin1Char('|') + location;
    return m;
}

RouteMatch errorMatch(const QString& location, const QStringList& redirects)
{
    RouteMatch m;
    m.location = location;
    m.path = parseLocation(location).path;
    m.screen = kRouteErrorScreen;
    m.args = {{QStringLiteral("location"), location}, {QStringLiteral("redirects"), redirects}};
    // The redirects are left out of the key, so going to the same failing location again keeps the
    // page.
    m.key = kRouteErrorScreen + QLatin1Char('|') + location;
    return m;
}
