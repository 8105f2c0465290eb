import QtQuick
import Tavrin

// A list beside the detail of its selected row. On a window at least 1024 wide and 600 high the
// list stands at `listWidth` on the start side, a divider, and the rest is the pane: `detail` made
// for the selection (a new one for each new selection, its key in `modelData`), or `placeholder`
// while nothing is selected; the first row is selected by itself once there is one. On a smaller
// window the list fills the screen and `open` pushes the row's own page. List and pane are one
// screen: F5 and Ctrl+R read both again (the list through `listRefreshAction`, the pane through its
// `refresh()`), so the list's and the pane's own shortcuts stay off while both show.
//   ListDetailLayout {
//       id: split; anchors.fill: parent
//       firstKey: vm.rows.count > 0 ? vm.rows.row(0).name : ""
//       listRefreshAction: function() { vm.rows.refresh() }
//       detail: Component { OrderDetailView { required property string modelData; orderName: modelData } }
//       placeholder: Component { EmptyView { title: L.ordersSelectTitle } }
//       ListTab { anchors.fill: parent; refreshShortcut: !split.wide; ... onTapped: split.open(key, path) }
//   }
Item {
    id: root
    // The list: the layout's children, in a box as wide as the list column (the whole width when narrow).
    default property alias list: listBox.data
    property real listWidth: 380
    property Component detail: null
    property Component placeholder: null
    // The first row's key ("" without rows).
    property alias firstKey: rowSelection.firstKey
    readonly property string selection: rowSelection.selection
    readonly property bool wide: rowSelection.wide
    // Reads the list again; a function, or null.
    property var listRefreshAction: null

    objectName: "listDetailLayout"

    // A tap on a row: selects it beside the list, or opens `path` on a narrow window.
    function open(key, path) {
        if (rowSelection.open(key))
            root.Navigation.push(path)
    }

    // The list and the pane read again, as a reload of the page would.
    function refresh() {
        if (typeof root.listRefreshAction === "function")
            root.listRefreshAction()
        const pane = panes.count > 0 ? panes.itemAt(0) : null
        if (pane && typeof pane.refresh === "function")
            pane.refresh()
    }

    ListSelection {
        id: rowSelection
        windowSize: Qt.size(root.Window.width, root.Window.height)
        shown: root.visible
    }

    Shortcut {
        sequences: [StandardKey.Refresh, "Ctrl+R"]
        enabled: root.wide && root.visible
        onActivated: root.refresh()
    }

    Item {
        id: listBox
        objectName: "listDetailList"
        width: root.wide ? root.listWidth : root.width
        height: root.height
    }

    Rectangle {
        objectName: "listDetailDivider"
        visible: root.wide
        x: root.listWidth
        width: 1
        height: root.height
        color: Theme.outlineVariant
    }

    Item {
        id: paneBox
        objectName: "listDetailPane"
        visible: root.wide
        x: root.listWidth + 1
        width: Math.max(0, root.width - x)
        height: root.height

        // Keyed by the selection: a new array is a new model, so each selection builds its own pane.
        Repeater {
            id: panes
            model: root.wide && root.selection.length > 0 ? [root.selection] : []
            delegate: root.detail
            onItemAdded: (index, item) => {
                item.width = Qt.binding(function() { return paneBox.width })
                item.height = Qt.binding(function() { return paneBox.height })
                // One shortcut for the whole screen: the layout's.
                if ("refreshShortcut" in item)
                    item.refreshShortcut = false
            }
        }

        Loader {
            objectName: "listDetailPlaceholder"
            anchors.fill: parent
            active: root.wide && root.selection.length === 0
            sourceComponent: root.placeholder
        }
    }
}
