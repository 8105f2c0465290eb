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

    // A dialog's failure, in the error-container colour.
    component ErrorBox: Rectangle {
        id: box
        property string text
        objectName: "warehousesErrorBox"
        visible: text.length > 0
        implicitHeight: visible ? message.implicitHeight + 2 * Theme.space.m : 0
        radius: Theme.space.s
        color: Theme.errorContainer
        AppText {
            id: message
            objectName: "warehousesErrorText"
            x: Theme.space.m
            y: Theme.space.m
            width: box.width - 2 * Theme.space.m
            text: box.text
            textStyle: Theme.bodyMedium
            color: Theme.onErrorContainer
        }
    }

    component WarehouseTipBanner: Rectangle {
        objectName: "warehousesTipBanner"
        implicitHeight: tipRow.implicitHeight + 2 * Theme.space.m
        radius: Theme.space.m
        color: "transparent"
        border.width: 1
        border.color: Theme.outlineVariant
        RowLayout {
            id: tipRow
            x: Theme.space.m
            y: Theme.space.m
            width: parent.width - 2 * Theme.space.m
            spacing: Theme.space.m
            AppIcon {
                Layout.alignment: Qt.AlignTop
                icon: Icon.Info
                size: 20
                color: Theme.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.space.xs
                AppText {
                    Layout.fillWidth: true
                    text: L.warehousesTipTitle
                    textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
                    color: Theme.onSurface
                }
                AppText {
                    Layout.fillWidth: true
                    text: L.warehousesTipText
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }

    component WarehouseCard: AppCard {
        id: card
        required property string warehouse
        required property string name
        required property string documentLine
        required property string positionsText
        required property string chipLabel
        required property string chipIntent
        required property string action
        required property string avatar
        required property bool muted

        objectName: "warehouseCard"
        Layout.fillWidth: true
        Layout.bottomMargin: Theme.space.s

        RowLayout {
            width: parent.width
            spacing: Theme.space.m
            Rectangle {
                objectName: "warehouseAvatar"
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 40
                implicitHeight: 40
                radius: 20
                color: card.avatar === "shipping" ? Theme.primaryContainer
                     : card.avatar === "disabled" ? Theme.surfaceContainerHighest : Theme.secondaryContainer
                AppIcon {
                    anchors.centerIn: parent
                    icon: Icon.Warehouse
                    size: 22
                    color: card.avatar === "shipping" ? Theme.onPrimaryContainer
                         : card.avatar === "disabled" ? Theme.onSurfaceVariant : Theme.onSecondaryContainer
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.space.xxs
                AppText {
                    objectName: "warehouseName"
                    Layout.fillWidth: true
                    text: card.name
                    textStyle: { const s = Theme.titleMedium; s.weight = 600; return s }
                    color: card.muted ? Theme.onSurfaceVariant : Theme.onSurface
                }
                AppText {
                    objectName: "warehouseDocumentName"
                    Layout.fillWidth: true
                    visible: card.documentLine.length > 0
                    text: card.documentLine
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    objectName: "warehousePositions"
                    Layout.fillWidth: true
                    text: card.positionsText
                    textStyle: Theme.tabular(Theme.bodySmall)
                    color: Theme.onSurfaceVariant
                }
            }
            StatusChip {
                objectName: "warehouseChip"
                Layout.alignment: Qt.AlignVCenter
                visible: card.chipLabel.length > 0
                label: card.chipLabel
                intent: card.chipIntent.length > 0 ? card.chipIntent : "neutral"
            }
            AppIconButton {
                objectName: "warehouseEnable"
                Layout.alignment: Qt.AlignVCenter
                visible: card.action === "enable"
                iconGlyph: Icon.Refresh
                tooltip: L.warehousesEnable
                onClicked: screen.openEnableDialog(card)
            }
            AppIconButton {
                id: menuButton
                objectName: "warehouseMenu"
                Layout.alignment: Qt.AlignVCenter
                visible: card.action === "menu"
                iconGlyph: Icon.MoreVert
                tooltip: L.warehousesTitle
                onClicked: cardMenu.popup(menuButton, 0, menuButton.height)
            }
        }
        AppMenu {
            id: cardMenu
            AppMenuItem {
                objectName: "warehouseMenuShippingDefault"
                readonly property string value: "shipping_default"
                iconGlyph: Icon.Check
                text: L.warehousesSetShippingDefault
                onTriggered: warehouses.setShippingDefault(card.warehouse)
            }
            AppMenuItem {
                objectName: "warehouseMenuDisable"
                readonly property string value: "disable"
                iconGlyph: Icon.Lock
                destructive: true
                text: L.warehousesDisable
                onTriggered: screen.openDisableDialog(card)
            }
        }
    }

    component WarehousesLoading: ListSkeleton {
        objectName: "warehousesLoading"
        count: 3
        rowHeight: 72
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
                WarehousesLoading {
                    id: skeleton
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
                    WarehouseCard {}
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
                    WarehouseCard {}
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
        AppDialog {
            id: dialog
            objectName: "createWarehouseDialog"
            // Heard by its heading, which its own header draws.
            title: L.warehousesNew
            topPadding: Theme.space.xxl
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            width: Math.min(parent ? parent.width - 32 : 400, 600)
            onOpened: nameField.forceActiveFocus()
            onClosed: destroy()

            WarehouseDialogViewModel {
                id: request
                onSucceeded: dialog.close()
            }

            function submit() {
                if (!request.busy)
                    request.create(nameField.text)
            }

            header: RowLayout {
                spacing: Theme.space.s
                AppText {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.space.xxl
                    Layout.topMargin: Theme.space.l
                    text: L.warehousesNew
                    textStyle: { const s = Theme.titleLarge; s.weight = 600; return s }
                    color: Theme.onSurface
                    Accessible.role: Accessible.Heading
                }
                AppIconButton {
                    objectName: "createWarehouseClose"
                    Layout.rightMargin: Theme.space.s
                    Layout.topMargin: Theme.space.s
                    iconGlyph: Icon.Close
                    tooltip: L.warehousesClose
                    enabled: !request.busy
                    onClicked: dialog.close()
                }
            }

            contentItem: ScrollView {
                clip: true
                implicitHeight: form.implicitHeight
                contentWidth: availableWidth
                ColumnLayout {
                    id: form
                    width: parent.width
                    spacing: Theme.space.m
                    AppText {
                        Layout.fillWidth: true
                        text: L.warehousesCreateLine
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurfaceVariant
                    }
                    ErrorBox {
                        Layout.fillWidth: true
                        text: request.errorText
                    }
                    AppText {
                        Layout.fillWidth: true
                        Layout.bottomMargin: -Theme.space.s
                        text: L.warehousesNameLabel
                        textStyle: Theme.labelMedium
                        color: request.nameError.length > 0 ? Theme.error : Theme.onSurfaceVariant
                        Accessible.ignored: true
                    }
                    AppTextField {
                        id: nameField
                        objectName: "warehouseNameField"
                        Layout.fillWidth: true
                        label: L.warehousesNameLabel
                        placeholderText: L.warehousesNameHint
                        leadingGlyph: Icon.Warehouse
                        errorText: request.nameError
                        onAccepted: dialog.submit()
                        KeyNavigation.tab: cancelButton
                    }
                    AppText {
                        objectName: "warehouseNameError"
                        Layout.fillWidth: true
                        visible: request.nameError.length > 0
                        text: request.nameError
                        textStyle: Theme.bodySmall
                        color: Theme.error
                    }
                }
            }

            footer: Item {
                implicitHeight: 68
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.space.xxl
                    anchors.rightMargin: Theme.space.xxl
                    anchors.bottomMargin: Theme.space.m
                    spacing: Theme.space.s
                    Item { Layout.fillWidth: true }
                    AppButton {
                        id: cancelButton
                        objectName: "createWarehouseCancel"
                        variant: "text"
                        text: L.warehousesCancel
                        enabled: !request.busy
                        onClicked: dialog.close()
                    }
                    AppButton {
                        objectName: "createWarehouseSubmit"
                        variant: "filled"
                        text: L.warehousesNew
                        busy: request.busy
                        enabled: !request.busy
                        onClicked: dialog.submit()
                    }
                }
            }
        }
    }

    // The confirmation of a disable or an enable: the question, the failure of the last try, and
    // the button that sends it.
    component ConfirmWarehouseDialog: AppDialog {
        id: confirm
        property string warehouse
        property string name
        property string message
        property string confirmLabel
        property bool danger: false
        readonly property alias request: request
        signal confirmed()

        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: cancel.forceActiveFocus()
        onClosed: destroy()

        WarehouseDialogViewModel {
            id: request
            onSucceeded: confirm.close()
        }

        contentItem: ColumnLayout {
            spacing: Theme.space.m
            ErrorBox {
                Layout.fillWidth: true
                text: request.errorText
            }
            AppText {
                objectName: "warehouseConfirmMessage"
                Layout.fillWidth: true
                text: confirm.message
                textStyle: Theme.bodyMedium
                color: Theme.onSurfaceVariant
            }
        }

        footer: Item {
            implicitHeight: 68
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.space.xxl
                anchors.rightMargin: Theme.space.xxl
                anchors.bottomMargin: Theme.space.m
                spacing: Theme.space.s
                Item { Layout.fillWidth: true }
                AppButton {
                    id: cancel
                    objectName: "warehouseConfirmCancel"
                    variant: "text"
                    text: L.warehousesCancel
                    enabled: !request.busy
                    onClicked: confirm.close()
                }
                AppButton {
                    objectName: "warehouseConfirmAccept"
                    variant: "filled"
                    destructive: confirm.danger
                    text: confirm.confirmLabel
                    busy: request.busy
                    enabled: !request.busy
                    onClicked: confirm.confirmed()
                }
            }
        }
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
