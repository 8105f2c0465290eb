import QtQuick
import QtQuick.Layouts
import Tavrin

// Step 4: the drafted proposal accepted as a sales order on a delivery date; once made, the order
// and the way to the orders list.
Entrance {
    id: root
    required property var pipeline
    index: 0
    implicitHeight: card.implicitHeight

    OrderStepViewModel {
        id: step
        capture: root.pipeline.capture
        quotation: root.pipeline.quotation
    }

    AppDatePicker {
        id: picker
        onPicked: (date) => step.chooseDate(date)
    }

    AppCard {
        id: card
        objectName: "orderStepCard"
        width: parent.width

        ColumnLayout {
            width: parent.width
            spacing: Theme.space.m

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s
                SectionLabel {
                    Layout.fillWidth: true
                    text: "4. " + L.enquiryZuriStepOrder
                }
                StatusChip {
                    label: root.pipeline.hasOrder ? L.quoteStatusOrdered : L.quoteStatusOpen
                    intent: root.pipeline.hasOrder ? "success" : "info"
                }
            }

            Rectangle {
                objectName: "orderDone"
                visible: root.pipeline.hasOrder
                Layout.fillWidth: true
                implicitHeight: done.implicitHeight + 2 * Theme.space.m
                radius: 12
                color: Theme.alpha(Theme.primaryContainer, 0.12)
                border.width: 1
                border.color: Theme.alpha(Theme.primary, 0.24)
                ColumnLayout {
                    id: done
                    anchors.fill: parent
                    anchors.margins: Theme.space.m
                    spacing: Theme.space.s
                    RowLayout {
                        spacing: Theme.space.s
                        AppIcon {
                            icon: Icon.CheckCircle
                            color: Theme.primary
                        }
                        AppText {
                            Layout.fillWidth: true
                            text: L.enquiryZuriOrderSent
                            textStyle: { const s = Theme.titleMedium; s.weight = 700; return s }
                            color: Theme.onSurface
                            wrapMode: Text.Wrap
                        }
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: L.enquiryZuriStepOrder + ": " + root.pipeline.salesOrder + " · " + root.pipeline.deliverOn
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                    }
                    AppButton {
                        objectName: "viewOrderButton"
                        text: L.enquiryZuriViewOrder
                        iconGlyph: Icon.ChevronRight
                        onClicked: root.Navigation.push(root.pipeline.orderPath)
                    }
                }
            }

            ColumnLayout {
                visible: !root.pipeline.hasOrder
                Layout.fillWidth: true
                spacing: Theme.space.m

                InlineErrorBox {
                    Layout.fillWidth: true
                    message: step.error
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space.m
                    AppIcon {
                        icon: Icon.Schedule
                        size: 24
                        color: Theme.onSurfaceVariant
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.space.xxs
                        AppText {
                            Layout.fillWidth: true
                            text: L.enquiryZuriDeliveryDate
                            textStyle: Theme.bodyLarge
                            color: Theme.onSurface
                        }
                        AppText {
                            objectName: "deliveryDateText"
                            Layout.fillWidth: true
                            text: step.deliveryDateText.length > 0 ? step.deliveryDateText : L.enquiryZuriDeliveryDateMissing
                            textStyle: { const s = Theme.bodyMedium; s.weight = 700; return s }
                            color: step.deliveryDateText.length > 0 ? Theme.primary : Theme.error
                            wrapMode: Text.Wrap
                        }
                    }
                    AppButton {
                        objectName: "selectDateButton"
                        variant: "outlined"
                        text: L.enquiryZuriSelectDate
                        onClicked: {
                            const bounds = step.pickerBounds()
                            picker.openAt(bounds.initial, bounds.first, bounds.last)
                        }
                    }
                }
                AppButton {
                    objectName: "acceptOrderButton"
                    Layout.fillWidth: true
                    text: L.enquiryZuriAcceptOrder
                    iconGlyph: Icon.Check
                    busy: step.busy
                    enabled: step.canAccept
                    onClicked: step.accept()
                }
            }
        }
    }
}
