import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Warehouses" at "/settings/warehouses": the company's warehouses with their item positions, the
// active ones apart from the disabled ones and the shipping warehouse marked. A warehouse can be
// created, disabled or enabled (each after a dialog that keeps its request's progress and failure)
// and made the shipping warehouse (at once). WarehousesViewModel decides what every card shows.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "WarehousesScreen"
    title: L.warehousesTitle
    subtitle: L.warehousesSubtitle

    WarehousesViewModel { id: warehouses }

    actions: [
        AppIconButton {
            objectName: "warehousesNewAction"
            iconGlyph: Icon.Add
            tooltip: L.warehousesNew
            onClicked: screen.openCreateDialog()
        },
        AppIconButton {
            objectName: "warehousesRefreshAction"
            iconGlyph: Icon.Refresh
            tooltip: L.warehousesRetry
            onClicked: warehouses.refresh()
        }
    ]

    function openCreateDialog() {
        createDialog.createObject(Overlay.overlay).open()
    }
    function openDisableDialog(card) {
        disableDialog.createObject(Overlay.overlay, {warehouse: card.warehouse, name: card.name}).open()
    }
    function openEnableDialog(card) {
        enableDialog.createObject(Overlay.overlay, {warehouse: card.warehouse, name: card.name}).open()
    }

    AppScrollPage {
        id: page
        objectName: "warehousesBody"
        anchors.fill: parent
        topMargin: Theme.space.l
        bottomMargin: Theme.space.xxl
        // Pulled down at any time, also when everything fits.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        WarehouseTipBanner {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.space.l
        }

        StateView {
            Layout.fillWidth: true
            phase: warehouses.phase

            loading: Item {
                width: parent.width
                implicitHeight: skeleton.implicitHeight - Theme.space.l
                ListSkeleton {
                    id: skeleton
                    objectName: "warehousesLoading"
                    count: 3
                    rowHeight: 72
                    x: -Theme.space.l
                    y: -Theme.space.l
                    width: parent.width + 2 * Theme.space.l
                }
            }

            error: ErrorView {
                objectName: "warehousesError"
                width: parent.width
                interactive: false
                errorKind: warehouses.errorKind
                error: warehouses.error
                retryAction: function() { warehouses.refresh() }
            }

            // Made when the list first arrives, so its entrance plays then.
            content: Loader {
                width: parent.width
                active: warehouses.phase === "content"
                sourceComponent: warehousesContent
            }
        }
    }

    Component {
        id: warehousesContent
        Entrance {
            id: content
            objectName: "warehousesContent"
            index: 0
            implicitHeight: contentColumn.implicitHeight

            ColumnLayout {
                id: contentColumn
                width: content.width
                spacing: 0

                // No warehouse at all.
                ColumnLayout {
                    objectName: "warehousesEmpty"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.space.xxl
                    visible: warehouses.empty
                    spacing: Theme.space.m
                    StateIllustration {
                        Layout.alignment: Qt.AlignHCenter
                        icon: Icon.Inbox
                        compact: true
                    }
                    AppText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: L.warehousesEmptyTitle
                        textStyle: { const s = Theme.titleLarge; s.weight = 600; return s }
                        color: Theme.onSurface
                    }
                    AppText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: L.warehousesEmptyMessage
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurfaceVariant
                    }
                    AppButton {
                        objectName: "warehousesEmptyNew"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: Theme.space.s
                        variant: "filled"
                        iconGlyph: Icon.Add
                        text: L.warehousesNew
                        onClicked: screen.openCreateDialog()
                    }
                }

                // The active warehouses.
                RowLayout {
                    objectName: "warehousesActiveHeader"
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.space.xs
                    visible: warehouses.active.count > 0
                    SectionLabel {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: L.warehousesTitle
                    }
                    AppButton {
                        objectName: "warehousesInlineNew"
                        variant: "text"
                        iconGlyph: Icon.Add
                        text: L.warehousesNew
                        onClicked: screen.openCreateDialog()
                    }
                }
                Repeater {
                    model: warehouses.active
                    WarehouseCard {
                        id: card
                        onShippingDefaultRequested: warehouses.setShippingDefault(card.warehouse)
                        onDisableRequested: screen.openDisableDialog(card)
                        onEnableRequested: screen.openEnableDialog(card)
                    }
                }

                // The disabled warehouses, set apart.
                SectionLabel {
                    objectName: "warehousesDisabledHeader"
                    Layout.fillWidth: true
                    Layout.topMargin: warehouses.active.count > 0 ? Theme.space.xxl : 0
                    Layout.bottomMargin: Theme.space.xs
                    visible: warehouses.disabled.count > 0
                    text: L.warehousesDisabledSection
                }
                Repeater {
                    model: warehouses.disabled
                    WarehouseCard {
                        id: card
                        onShippingDefaultRequested: warehouses.setShippingDefault(card.warehouse)
                        onDisableRequested: screen.openDisableDialog(card)
                        onEnableRequested: screen.openEnableDialog(card)
                    }
                }
            }
        }
    }

    PullToRefresh {
        target: page
        anchors.fill: page
        refreshing: warehouses.refreshing
        onRefresh: warehouses.refresh()
    }

    Component {
        id: createDialog
        CreateWarehouseDialog {}
    }

    Component {
        id: disableDialog
        ConfirmWarehouseDialog {
            objectName: "disableWarehouseDialog"
            title: L.warehousesDisableTitle
            message: L.warehousesDisableMessage({name: name})
            confirmLabel: L.warehousesDisable
            danger: true
            onConfirmed: request.disable(warehouse)
        }
    }

    Component {
        id: enableDialog
        ConfirmWarehouseDialog {
            objectName: "enableWarehouseDialog"
            title: L.warehousesEnableTitle
            message: L.warehousesEnableMessage({name: name})
            confirmLabel: L.warehousesEnable
            onConfirmed: request.enable(warehouse)
        }
    }
}
