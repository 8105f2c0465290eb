import QtQuick
import Tavrin

// The root of the sales branch: one tab per list, each its own screen. "/sales?tab=<name>" opens on
// the named tab (the router turns any other value into "deals").
AppScreen {
    id: screen
    objectName: "SalesScreen"
    property var route

    // The tab names in tab order, as the router gives them.
    readonly property var tabNames: ["deals", "leads", "customers", "quotes"]

    title: L.salesTitle
    initialTab: Math.max(0, tabNames.indexOf(route && route.args ? route.args.tab : "deals"))

    tabs: [
        AppTab { label: L.salesTabDeals; DealsScreen {} },
        AppTab { label: L.salesTabLeads; LeadsScreen {} },
        AppTab { label: L.salesTabCustomers; CustomersScreen {} },
        AppTab { label: L.salesTabQuotes; QuotesScreen {} }
    ]
}
