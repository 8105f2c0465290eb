import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "New warehouse": the name, checked before it is sent; the dialog keeps its request's progress and
// failure and closes once the server made the warehouse.
AppDialog {
    id: dialog
    objectName: "createWarehouseDialog"
    // Heard by its heading, which its own header draws.
    title: L.warehousesNew
    topPadding: Theme.space.xxl
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    preferredWidth: 600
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
            InlineErrorBox {
                objectName: "warehousesErrorBox"
                Layout.fillWidth: true
                message: request.errorText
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
