import QtQuick
import Tavrin

// The line under the conversation while a turn runs: the assistant's name, the moving dots and what
// the assistant is doing, named by the tool it runs. Its accessible name is that text, or "Thinking"
// without a tool, so a screen reader hears each change. Followed by a gap of 24.
Column {
    id: root
    // The tool the running turn reported last; null or undefined when none.
    property var activity: null

    readonly property bool hasActivity: activity !== null && activity !== undefined
    readonly property string label: hasActivity ? labelOf(String(activity)) : ""

    function labelOf(tool) {
        switch (tool) {
        case "crm.search_deals": case "crm.get_deal":
            return L.messageActivityDeals
        case "crm.search_leads":
            return L.messageActivityLeads
        case "crm.search_organizations":
            return L.messageActivityCustomers
        case "tasks.list":
            return L.messageActivityTasks
        case "production.list_work_orders": case "manufacturing.search_work_orders":
        case "manufacturing.production_control": case "manufacturing.production_readiness":
        case "manufacturing.get_bom_materials":
            return L.messageActivityProduction
        case "sales.search_sales_orders": case "sales.get_sales_order":
            return L.messageActivityOrders
        case "inventory.factory_shortage": case "inventory.material_shortage":
            return L.messageActivityShortage
        case "inventory.get_stock":
            return L.messageActivityStock
        case "inventory.create_material_request":
            return L.messageActivityPurchaseRequest
        case "profile.current_user":
            return L.messageActivityProfile
        default:
            return L.messageActivityWorking
        }
    }

    bottomPadding: Theme.space.xxl
    // Qt 6.4 has no live-region property; a status line whose name changes is announced by readers.
    Accessible.role: Accessible.StatusBar
    Accessible.name: label !== "" ? label : L.messageThinking

    AssistantLabel { Accessible.ignored: true }
    Item { width: 1; height: Theme.space.m }
    Row {
        spacing: Theme.space.m
        AppBusyIndicator {
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
        AppText {
            objectName: "activityLabel"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.label !== ""
            text: root.label
            textStyle: Theme.bodySmall
            color: Theme.onSurfaceVariant
            Accessible.ignored: true
        }
    }
}
