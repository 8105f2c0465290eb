import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The order's warranty, between the installation and the invoice on the order page: until the
// order ships, a note that the warranty starts then; after, the date it first shipped, one tile per
// shipped item (its days, end date and whether it still runs) and the claim dialog. A failed read
// shows in this section alone; the rest of the page stays usable.
//   OrderWarrantySection { width: parent.width; orderName: root.orderName }
StateView {
    id: section
    property string orderName

    objectName: "orderWarranty"
    phase: warranty.phase

    OrderWarrantyViewModel {
        id: warranty
        orderName: section.orderName
        onClaimRegistered: claimDialog.close()
    }
    KitRules { id: rules }

    // A note or notice of the card: the tone's icon and the text on a tinted or outlined box.
    component Note: Rectangle {
        id: note
        property string intent: "info"
        property string text
        property color textColor: Theme.onSurfaceVariant
        property bool bold: false
        Layout.fillWidth: true
        implicitHeight: noteRow.implicitHeight + 2 * Theme.space.m
        radius: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: note.text
        RowLayout {
            id: noteRow
            anchors.fill: parent
            anchors.margins: Theme.space.m
            spacing: Theme.space.s
            AppIcon {
                Layout.alignment: Qt.AlignTop
                icon: rules.statusGlyph(note.intent)
                size: 18
                color: Theme.statusColor(note.intent)
                Accessible.ignored: true
            }
            AppText {
                Layout.fillWidth: true
                text: note.text
                textStyle: { const s = Theme.bodyMedium; if (note.bold) s.weight = 600; return s }
                color: note.textColor
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
        }
    }

    loading: Item {
        width: parent ? parent.width : 0
        implicitHeight: spinner.height + 2 * Theme.space.xxl
        AppBusyIndicator {
            id: spinner
            anchors.centerIn: parent
        }
    }

    error: ErrorView {
        objectName: "orderWarrantyError"
        width: parent ? parent.width : 0
        height: implicitHeight
        compact: true
        errorKind: warranty.state.errorKind
        error: warranty.state.error
        retryAction: function() { warranty.retry() }
    }

    content: AppCard {
        objectName: "orderWarrantyCard"
        width: parent ? parent.width : 0
        ColumnLayout {
            width: parent.width
            spacing: Theme.space.m

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s
                AppText {
                    Layout.fillWidth: true
                    text: L.orderWarrantyTitle
                    textStyle: { const s = Theme.titleMedium; s.weight = 600; return s }
                    color: Theme.onSurface
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                StatusChip {
                    objectName: "orderWarrantyActiveChip"
                    visible: warranty.activeChip
                    label: L.orderWarrantyActive
                    intent: "success"
                }
            }

            Note {
                objectName: "orderWarrantySuccessNotice"
                visible: warranty.success.length > 0
                intent: "success"
                text: warranty.success
                textColor: Theme.primary
                bold: true
                color: Theme.alpha(Theme.primary, 0.08)
            }

            Note {
                objectName: "orderWarrantyNotStarted"
                visible: !warranty.shipped
                intent: "info"
                text: L.orderWarrantyNotStarted
                color: "transparent"
                border.width: 1
                border.color: Theme.outlineVariant
            }

            RowLayout {
                objectName: "orderWarrantyShippedOn"
                visible: warranty.shipped
                Layout.fillWidth: true
                spacing: Theme.space.s
                Accessible.role: Accessible.StaticText
                Accessible.name: warranty.shippedOn
                AppIcon {
                    icon: Icon.Route
                    size: 14
                    color: Theme.onSurfaceVariant
                    Accessible.ignored: true
                }
                AppText {
                    Layout.fillWidth: true
                    text: warranty.shippedOn
                    textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                    Accessible.ignored: true
                }
            }

            Repeater {
                model: warranty.tiles
                Rectangle {
                    id: tile
                    required property string title
                    required property string line
                    required property string statusLabel
                    required property string statusIntent
                    objectName: "orderWarrantyTile"
                    Layout.fillWidth: true
                    implicitHeight: tileRow.implicitHeight + 2 * Theme.space.s
                    radius: 8
                    color: Theme.surfaceContainerHigh
                    RowLayout {
                        id: tileRow
                        anchors.fill: parent
                        anchors.margins: Theme.space.s
                        spacing: Theme.space.s
                        AppIcon {
                            Layout.alignment: Qt.AlignTop
                            icon: rules.statusGlyph("neutral")
                            size: 14
                            color: Theme.statusColor("neutral")
                            Accessible.ignored: true
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            AppText {
                                Layout.fillWidth: true
                                text: tile.title
                                textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
                                color: Theme.onSurface
                                wrapMode: Text.Wrap
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            AppText {
                                Layout.fillWidth: true
                                text: tile.line
                                textStyle: Theme.bodySmall
                                color: Theme.onSurfaceVariant
                                wrapMode: Text.Wrap
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                        StatusChip {
                            objectName: "orderWarrantyItemChip"
                            label: tile.statusLabel
                            intent: tile.statusIntent
                        }
                    }
                }
            }

            AppButton {
                objectName: "orderWarrantyFileClaim"
                visible: warranty.shipped
                Layout.alignment: Qt.AlignLeft
                variant: "outlined"
                text: L.orderWarrantyFileClaim
                iconGlyph: Icon.Handyman
                // Always enabled; without items there is nothing to claim, and it opens nothing.
                onClicked: if (warranty.openClaim()) claimDialog.open()
            }
        }
    }

    // Lives with the section, so it never outlives the view model it sends through.
    AppDialog {
        id: claimDialog
        objectName: "orderWarrantyClaimDialog"
        parent: Overlay.overlay
        title: L.orderWarrantyClaimTitle
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: {
            complaint.text = ""
            complaint.forceActiveFocus()
        }

        function submit() { warranty.submitClaim(complaint.text) }

        contentItem: Flickable {
            clip: true
            implicitHeight: Math.min(form.implicitHeight, claimDialog.parent ? claimDialog.parent.height * 0.6 : form.implicitHeight)
            contentWidth: width
            contentHeight: form.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: form
                width: parent.width
                spacing: Theme.space.m

                InlineErrorBox {
                    objectName: "orderWarrantyClaimError"
                    Layout.fillWidth: true
                    message: warranty.claimError
                }

                AppText {
                    Layout.fillWidth: true
                    Layout.bottomMargin: -Theme.space.s
                    text: L.orderWarrantyClaimItem
                    textStyle: Theme.labelMedium
                    color: Theme.onSurfaceVariant
                    Accessible.ignored: true
                }
                AppDropdownField {
                    id: itemField
                    objectName: "orderWarrantyClaimItem"
                    Layout.fillWidth: true
                    label: L.orderWarrantyClaimItem
                    model: warranty.claimEntries
                    textRole: "label"
                    valueRole: "value"
                    currentIndex: warranty.claimIndex
                    onActivated: (index) => warranty.chooseClaimItem(index)
                }

                AppText {
                    Layout.fillWidth: true
                    Layout.bottomMargin: -Theme.space.s
                    text: L.orderWarrantyClaimComplaint
                    textStyle: Theme.labelMedium
                    color: Theme.onSurfaceVariant
                    Accessible.ignored: true
                }
                // Three lines high; a longer complaint scrolls inside the frame, clipped within its
                // border (a frame drawn as the scroll area's own background lets the lines scroll
                // over it).
                Rectangle {
                    id: complaintBox
                    objectName: "orderWarrantyClaimComplaintBox"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 3 * Theme.bodyLarge.lineHeight + 2 * Theme.space.m
                    radius: Theme.fieldRadius
                    color: Theme.fieldFill
                    border.width: complaint.activeFocus ? Theme.fieldFocusedBorderWidth : Theme.fieldBorderWidth
                    border.color: complaint.activeFocus ? Theme.primary : Theme.fieldBorder
                    ScrollView {
                        objectName: "orderWarrantyClaimComplaintScroll"
                        anchors.fill: parent
                        anchors.margins: Theme.space.xxs
                        clip: true
                        TextArea {
                            id: complaint
                            objectName: "orderWarrantyClaimComplaint"
                            placeholderText: L.orderWarrantyClaimComplaintHint
                            wrapMode: TextEdit.Wrap
                            font: Theme.bodyLarge.font
                            color: Theme.onSurface
                            placeholderTextColor: Theme.onSurfaceVariant
                            leftPadding: Theme.fieldPaddingX - Theme.space.xxs
                            rightPadding: Theme.fieldPaddingX - Theme.space.xxs
                            topPadding: Theme.space.m - Theme.space.xxs
                            bottomPadding: Theme.space.m - Theme.space.xxs
                            background: null
                            Accessible.name: L.orderWarrantyClaimComplaint
                            Accessible.description: L.orderWarrantyClaimComplaintHint
                            KeyNavigation.priority: KeyNavigation.BeforeItem
                            KeyNavigation.tab: cancelButton
                            KeyNavigation.backtab: itemField
                        }
                    }
                }
            }
        }

        footer: Item {
            implicitHeight: actions.implicitHeight + Theme.space.m
            // Side by side where both fit; on a narrow window one above the other, so neither is cut off.
            GridLayout {
                id: actions
                readonly property bool fits: cancelButton.implicitWidth + submitButton.implicitWidth + columnSpacing
                                             <= width
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.leftMargin: Theme.space.xxl
                anchors.rightMargin: Theme.space.xxl
                columns: fits ? 3 : 1
                columnSpacing: Theme.space.s
                rowSpacing: Theme.space.s
                Item { visible: actions.fits; Layout.fillWidth: true }
                AppButton {
                    id: cancelButton
                    objectName: "orderWarrantyClaimCancel"
                    Layout.alignment: Qt.AlignRight
                    variant: "text"
                    text: L.commonCancel
                    onClicked: claimDialog.close()
                }
                AppButton {
                    id: submitButton
                    objectName: "orderWarrantyClaimSubmit"
                    Layout.alignment: Qt.AlignRight
                    variant: "filled"
                    text: L.orderWarrantyFileClaim
                    iconGlyph: Icon.Handyman
                    // While a claim is on its way a second press sends nothing.
                    busy: warranty.claimBusy
                    enabled: !warranty.claimBusy
                    onClicked: claimDialog.submit()
                }
            }
        }
    }
}
