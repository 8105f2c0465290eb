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

    // A field of the dialogs: its label above, the control, and the message of the last check below.
    component FormField: ColumnLayout {
        id: formField
        property string label
        property string errorText
        default property alias control: slot.data
        spacing: Theme.space.xs
        AppText {
            Layout.fillWidth: true
            text: formField.label
            textStyle: Theme.labelMedium
            color: formField.errorText.length > 0 ? Theme.error : Theme.onSurfaceVariant
            Accessible.ignored: true
        }
        Item {
            id: slot
            Layout.fillWidth: true
            implicitHeight: childrenRect.height
        }
        AppText {
            objectName: "fieldError"
            Layout.fillWidth: true
            visible: formField.errorText.length > 0
            text: formField.errorText
            textStyle: Theme.bodySmall
            color: Theme.error
        }
    }

    // A dialog's failure: the server's text (or the failure's own) on the error container colour.
    component ErrorBox: Rectangle {
        id: box
        property string message
        objectName: "itemsErrorBox"
        visible: message.length > 0
        implicitHeight: boxRow.implicitHeight + 2 * Theme.space.m
        radius: 12
        color: Theme.errorContainer
        RowLayout {
            id: boxRow
            anchors.fill: parent
            anchors.margins: Theme.space.m
            spacing: Theme.space.s
            AppIcon {
                Layout.alignment: Qt.AlignTop
                icon: Icon.Error
                size: 20
                color: Theme.onErrorContainer
            }
            AppText {
                objectName: "itemsErrorText"
                Layout.fillWidth: true
                text: box.message
                textStyle: Theme.bodySmall
                color: Theme.onErrorContainer
                wrapMode: Text.Wrap
            }
        }
    }

    component ItemTile: AppCard {
        id: tile
        required property var model
        objectName: "itemTile"
        padding: 0
        Layout.fillWidth: true
        Layout.bottomMargin: Theme.space.m

        ColumnLayout {
            width: parent.width
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.space.l
                Layout.rightMargin: Theme.space.l
                Layout.topMargin: Theme.space.l
                spacing: Theme.space.m
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.space.xxs
                    AppText {
                        objectName: "itemName"
                        Layout.fillWidth: true
                        text: tile.model.name
                        textStyle: { const s = Theme.titleMedium; s.weight = 600; return s }
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                    }
                    AppText {
                        objectName: "itemCode"
                        Layout.fillWidth: true
                        visible: tile.model.codeLine.length > 0
                        text: tile.model.codeLine
                        textStyle: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                }
                StatusChip {
                    objectName: "itemUnit"
                    Layout.alignment: Qt.AlignTop
                    label: tile.model.unitLabel
                    intent: "neutral"
                    announcesStatus: false
                }
            }
            AppText {
                objectName: "itemDescription"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.space.l
                Layout.rightMargin: Theme.space.l
                Layout.topMargin: Theme.space.s
                visible: tile.model.description.length > 0
                text: tile.model.description
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            AppDivider {
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.m
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.space.l
                Layout.rightMargin: Theme.space.xs
                Layout.topMargin: Theme.space.xxs
                Layout.bottomMargin: Theme.space.xxs
                spacing: 0
                AppText {
                    Layout.alignment: Qt.AlignVCenter
                    text: L.itemsPrice + ": "
                    textStyle: Theme.bodyMedium
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.NoWrap
                }
                AppText {
                    objectName: "itemPrice"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    visible: tile.model.hasPrice
                    text: tile.model.hasPrice ? tile.model.price : ""
                    textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
                    color: Theme.primary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    wrapMode: Text.NoWrap
                }
                AppText {
                    objectName: "itemPriceOnRequest"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    visible: !tile.model.hasPrice
                    text: tile.model.hasPrice ? "" : tile.model.price
                    textStyle: Theme.bodyMedium
                    font.italic: true
                    color: Theme.onSurfaceVariant
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    wrapMode: Text.NoWrap
                }
                AppIconButton {
                    objectName: "itemChangePrice"
                    iconGlyph: Icon.Edit
                    iconSize: 20
                    tooltip: L.itemsChangePrice
                    Accessible.description: tile.model.name
                    onClicked: screen.openSetPriceDialog(tile.model)
                }
            }
        }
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
                    ItemTile {}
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
        AppDialog {
            id: dialog
            objectName: "itemsCreateDialog"
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            width: Math.min(600, (parent ? parent.width : 600) - 32)
            height: Math.min(implicitHeight, (parent ? parent.height : 800) - 32)
            padding: 0
            topPadding: 0
            onOpened: nameField.forceActiveFocus()
            onClosed: destroy()

            CreateItemViewModel {
                id: form
                onFinished: (text) => {
                    dialog.close()
                    screen.told(text)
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

                    ErrorBox {
                        Layout.fillWidth: true
                        message: form.errorText
                    }

                    FormField {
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

                    FormField {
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

                    FormField {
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

                    FormField {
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

                    FormField {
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
    }

    Component {
        id: setPriceDialog
        AppDialog {
            id: dialog
            objectName: "itemsSetPriceDialog"
            property alias code: form.code
            property string itemName
            property string initialPrice
            title: L.itemsChangePrice
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            width: Math.min(parent ? parent.width - 32 : 400, 440)
            onOpened: {
                priceField.text = initialPrice
                priceField.forceActiveFocus()
            }
            onClosed: destroy()

            SetPriceViewModel {
                id: form
                onFinished: (text) => {
                    dialog.close()
                    screen.told(text)
                }
            }

            contentItem: ColumnLayout {
                spacing: Theme.space.l
                AppText {
                    objectName: "itemsSetPriceName"
                    Layout.fillWidth: true
                    text: dialog.itemName
                    textStyle: Theme.titleSmall
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                ErrorBox {
                    Layout.fillWidth: true
                    message: form.errorText
                }
                FormField {
                    Layout.fillWidth: true
                    label: L.itemsPrice
                    errorText: form.fieldErrors.price || ""
                    AppTextField {
                        id: priceField
                        objectName: "itemsSetPriceField"
                        width: parent.width
                        label: L.itemsPrice
                        placeholderText: L.itemsPriceHint
                        errorText: form.fieldErrors.price || ""
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        onAccepted: form.submit(text)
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
                        objectName: "itemsSetPriceCancel"
                        variant: "text"
                        text: L.itemsCancel
                        onClicked: dialog.close()
                    }
                    AppButton {
                        objectName: "itemsSetPriceSubmit"
                        variant: "filled"
                        text: L.itemsSetPrice
                        enabled: !form.busy
                        onClicked: form.submit(priceField.text)
                    }
                }
            }
        }
    }
}
