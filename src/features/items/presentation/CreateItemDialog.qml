import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "New item": name, unit, code, description and sale price, checked before they are sent; the dialog
// keeps its request's progress and failure and closes once the server added the item.
AppDialog {
    id: dialog
    objectName: "itemsCreateDialog"
    // What the dialog closed with (the notice of the new item), for the screen to tell.
    signal told(string text)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    preferredWidth: 600
    height: Math.min(implicitHeight, (parent ? parent.height : 800) - 32)
    padding: 0
    topPadding: 0
    onOpened: nameField.forceActiveFocus()
    onClosed: destroy()

    CreateItemViewModel {
        id: form
        onFinished: (text) => {
            dialog.close()
            dialog.told(text)
        }
    }

    function submit() {
        form.submit(nameField.text, codeField.text, descriptionField.text, priceField.text)
    }

    contentItem: ColumnLayout {
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.space.xxl
            Layout.rightMargin: Theme.space.s
            Layout.topMargin: Theme.space.s
            spacing: Theme.space.s
            AppText {
                Layout.fillWidth: true
                text: L.itemsNewItem
                textStyle: Theme.titleLarge
                color: Theme.onSurface
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }
            AppIconButton {
                objectName: "itemsCreateClose"
                iconGlyph: Icon.Close
                tooltip: L.itemsClose
                onClicked: dialog.close()
            }
        }

        AppScrollPage {
            id: formPage
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            horizontalMargin: Theme.space.xxl
            topMargin: Theme.space.s
            bottomMargin: Theme.space.xxl
            spacing: Theme.space.l

            InlineErrorBox {
                objectName: "itemsErrorBox"
                Layout.fillWidth: true
                message: form.errorText
            }

            ItemFormField {
                Layout.fillWidth: true
                label: L.itemsNameLabel
                errorText: form.fieldErrors.name || ""
                AppTextField {
                    id: nameField
                    objectName: "itemsNameField"
                    width: parent.width
                    label: L.itemsNameLabel
                    placeholderText: L.itemsNameHint
                    errorText: form.fieldErrors.name || ""
                    onAccepted: dialog.submit()
                }
            }

            ItemFormField {
                objectName: "itemsUnitField"
                Layout.fillWidth: true
                label: L.itemsUnitLabel
                errorText: form.phase === "error" ? L.itemsUnitsFailed : (form.fieldErrors.unit || "")
                // Loading and failed: the field's frame without a control.
                Rectangle {
                    width: parent.width
                    height: 48
                    visible: form.phase !== "content"
                    radius: Theme.fieldRadius
                    color: Theme.fieldFill
                    border.width: Theme.fieldBorderWidth
                    border.color: form.phase === "error" ? Theme.error : Theme.fieldBorder
                    AppText {
                        objectName: "itemsUnitsLoading"
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.fieldPaddingX
                        anchors.verticalCenter: parent.verticalCenter
                        visible: form.phase === "loading"
                        text: L.itemsUnitsLoading
                        textStyle: Theme.bodyLarge
                        color: Theme.onSurfaceVariant
                    }
                }
                AppDropdownField {
                    objectName: "itemsUnitSelector"
                    width: parent.width
                    visible: form.phase === "content"
                    label: L.itemsUnitLabel
                    model: form.units
                    textRole: "label"
                    valueRole: "unit"
                    currentIndex: form.unitIndex
                    displayText: currentIndex < 0 ? L.itemsUnitHint : currentText
                    onActivated: (index) => form.chooseUnit(index)
                }
            }

            ItemFormField {
                Layout.fillWidth: true
                label: L.itemsCodeLabel
                AppTextField {
                    id: codeField
                    objectName: "itemsCodeField"
                    width: parent.width
                    label: L.itemsCodeLabel
                    placeholderText: L.itemsCodeHint
                    onAccepted: dialog.submit()
                }
            }

            ItemFormField {
                Layout.fillWidth: true
                label: L.itemsDescriptionLabel
                // Two lines at most show; a longer text scrolls inside the field.
                ScrollView {
                    clip: true
                    width: parent.width
                    height: 2 * Theme.bodyLarge.lineHeight + 2 * Theme.fieldPaddingY
                    TextArea {
                        id: descriptionField
                        objectName: "itemsDescriptionField"
                        placeholderText: L.itemsDescriptionHint
                        wrapMode: TextEdit.Wrap
                        font: Theme.bodyLarge.font
                        color: Theme.onSurface
                        placeholderTextColor: Theme.onSurfaceVariant
                        leftPadding: Theme.fieldPaddingX
                        rightPadding: Theme.fieldPaddingX
                        Accessible.name: L.itemsDescriptionLabel
                        Accessible.description: L.itemsDescriptionHint
                        KeyNavigation.priority: KeyNavigation.BeforeItem
                        KeyNavigation.tab: priceField
                        background: Rectangle {
                            radius: Theme.fieldRadius
                            color: Theme.fieldFill
                            border.width: descriptionField.activeFocus ? Theme.fieldFocusedBorderWidth : Theme.fieldBorderWidth
                            border.color: descriptionField.activeFocus ? Theme.primary : Theme.fieldBorder
                        }
                    }
                }
            }

            ItemFormField {
                Layout.fillWidth: true
                label: L.itemsSalePriceLabel
                errorText: form.fieldErrors.price || ""
                AppTextField {
                    id: priceField
                    objectName: "itemsPriceField"
                    width: parent.width
                    label: L.itemsSalePriceLabel
                    placeholderText: L.itemsPriceHint
                    errorText: form.fieldErrors.price || ""
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onAccepted: dialog.submit()
                }
            }

            AppButton {
                objectName: "itemsCreateSubmit"
                Layout.fillWidth: true
                text: L.itemsAddItem
                iconGlyph: Icon.Check
                busy: form.busy
                enabled: !form.busy
                onClicked: dialog.submit()
            }
        }
    }
}
