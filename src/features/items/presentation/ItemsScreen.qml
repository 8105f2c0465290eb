import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Items and prices" at "/items": the sales catalogue searched by name or code, one card per item
// with its unit, description and sale price; a new item and a new price each in a dialog. The
// screen reads no route argument ("/items?filter=deficit" shows the plain catalogue too), and the
// search starts empty at every opening. ItemsViewModel decides what shows.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "ItemsScreen"
    title: L.itemsTitle
    subtitle: L.itemsSubtitle
    actions: [
        AppIconButton {
            objectName: "itemsAddButton"
            iconGlyph: Icon.Add
            tooltip: L.itemsAddItem
            onClicked: screen.openCreateDialog()
        },
        AppIconButton {
            objectName: "itemsRefreshButton"
            iconGlyph: Icon.Refresh
            tooltip: L.itemsRefresh
            onClicked: items.refresh()
        }
    ]

    ItemsViewModel { id: items }

    function openCreateDialog() {
        createDialog.createObject(Overlay.overlay).open()
    }

    function openSetPriceDialog(row) {
        setPriceDialog.createObject(Overlay.overlay, {code: row.code, itemName: row.name, initialPrice: row.priceInput}).open()
    }

    // What a dialog closed with: told as a notice while the screen is still shown.
    function told(text) {
        if (text.length > 0 && screen.visible)
            AppFeedback.showDone(text)
    }

    AppScrollPage {
        id: page
        objectName: "itemsPage"
        anchors.fill: parent
        // Pulled like the lists, also when everything fits the window.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        AppTextField {
            id: search
            objectName: "itemsSearchField"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.space.l
            leadingGlyph: Icon.Search
            // The text stops short of the clear button.
            rightPadding: clearSearch.implicitWidth
            placeholderText: L.itemsSearchHint
            inputMethodHints: Qt.ImhNoPredictiveText
            // No pause: every change reads the catalogue; only the newest answer shows.
            onTextChanged: items.setQuery(text)

            AppIconButton {
                id: clearSearch
                objectName: "itemsSearchClear"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: search.text.length > 0
                iconGlyph: Icon.Close
                iconSize: 20
                tooltip: L.searchFieldClear
                focusPolicy: Qt.NoFocus
                onClicked: {
                    search.clear()
                    search.forceActiveFocus()
                }
            }
        }

        StateView {
            Layout.fillWidth: true
            phase: items.phase

            loading: Item {
                width: parent.width
                implicitHeight: skeleton.implicitHeight - 2 * Theme.space.l
                ListSkeleton {
                    id: skeleton
                    objectName: "itemsSkeleton"
                    x: -Theme.space.l
                    y: -Theme.space.l
                    width: parent.width + 2 * Theme.space.l
                    count: 5
                    rowHeight: 88
                }
            }

            error: ErrorView {
                objectName: "itemsError"
                width: parent.width
                interactive: false
                errorKind: items.errorKind
                error: items.error
                retryAction: function() { items.refresh() }
            }

            empty: EmptyView {
                objectName: "itemsEmpty"
                width: parent.width
                interactive: false
                title: L.itemsEmptyTitle
                message: L.itemsEmptyMessage
                icon: Icon.Inventory2
                tone: StateTone.Neutral
                actionLabel: L.itemsAddItem
                action: function() { screen.openCreateDialog() }
            }

            content: ColumnLayout {
                width: parent.width
                spacing: 0
                Repeater {
                    model: items.phase === "content" ? items.rows : null
                    ItemTile {
                        id: tile
                        onChangePriceRequested: screen.openSetPriceDialog(tile.model)
                    }
                }
            }
        }
    }

    PullToRefresh {
        anchors.fill: parent
        target: page
        refreshing: items.refreshing
        onRefresh: items.refresh()
    }

    Component {
        id: createDialog
        CreateItemDialog { onTold: (text) => screen.told(text) }
    }

    Component {
        id: setPriceDialog
        SetItemPriceDialog { onTold: (text) => screen.told(text) }
    }
}
