import QtQuick
import QtQuick.Layouts
import Tavrin

// Step 1: what the customer said, and the enquiry made from it: the customer's name, a measurer
// if wanted, and the choice among existing customers when the name is ambiguous. Once the enquiry
// exists, only its name and customer.
Entrance {
    id: root
    required property var pipeline
    index: 0
    implicitHeight: card.implicitHeight

    EnquiryStepViewModel {
        id: step
        capture: root.pipeline.capture
        Component.onCompleted: customerName = root.pipeline.customerHint
    }

    AppCard {
        id: card
        objectName: "enquiryStepCard"
        width: parent.width

        ColumnLayout {
            width: parent.width
            spacing: Theme.space.m

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s
                SectionLabel {
                    Layout.fillWidth: true
                    text: "1. " + L.enquiryZuriStepEnquiry + ": " + L.enquiryZuriCustomerWords
                }
                StatusChip {
                    objectName: "enquiryStatusChip"
                    label: root.pipeline.enquiryCreated ? L.quoteStatusOpen : root.pipeline.captureStatus
                    intent: root.pipeline.enquiryCreated ? "success" : "info"
                }
            }

            AppText {
                objectName: "spokenText"
                Layout.fillWidth: true
                text: "«" + root.pipeline.spokenText + "»"
                textStyle: { const s = Theme.bodyLarge; s.italic = true; return s }
                color: Theme.onSurface
                wrapMode: Text.Wrap
            }

            Rectangle {
                objectName: "enquirySummary"
                visible: root.pipeline.enquiryCreated
                Layout.fillWidth: true
                implicitHeight: summaryRow.implicitHeight + 2 * Theme.space.m
                radius: 12
                color: Theme.surfaceContainerHighest
                RowLayout {
                    id: summaryRow
                    anchors.fill: parent
                    anchors.margins: Theme.space.m
                    spacing: Theme.space.s
                    AppIcon {
                        icon: Icon.Check
                        color: Theme.primary
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: L.enquiryZuriStepEnquiry + ": " + root.pipeline.enquiry + " · " + root.pipeline.customerName
                        textStyle: { const s = Theme.bodyMedium; s.weight = 700; return s }
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                    }
                }
            }

            ColumnLayout {
                visible: !root.pipeline.enquiryCreated
                Layout.fillWidth: true
                spacing: Theme.space.m

                InlineErrorBox {
                    Layout.fillWidth: true
                    message: step.newCustomerBlocked ? L.enquiryZuriNewCustomerBlocked : step.error
                }

                AmbiguousCandidatesCard {
                    Layout.fillWidth: true
                    visible: step.hasCandidates
                    candidates: step.candidates
                    canCreateNew: !step.newCustomerBlocked
                    onChosen: (name) => step.chooseCandidate(name)
                    onCreateNew: step.createAsNew()
                }

                StepTextField {
                    objectName: "customerNameField"
                    Layout.fillWidth: true
                    label: L.enquiryZuriCustomerName
                    leadingGlyph: Icon.PersonSearch
                    text: step.customerName
                    onEdited: (text) => step.customerName = text
                    onAccepted: step.createEnquiry()
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    visible: step.measurersShown
                    spacing: Theme.space.xs
                    AppText {
                        Layout.fillWidth: true
                        text: L.enquiryZuriAssignMeasurer
                        textStyle: Theme.labelMedium
                        color: Theme.onSurfaceVariant
                        Accessible.ignored: true
                    }
                    AppDropdownField {
                        objectName: "measurerSelector"
                        Layout.fillWidth: true
                        label: L.enquiryZuriAssignMeasurer
                        leadingGlyph: Icon.AccountCircle
                        model: step.measurers
                        textRole: "label"
                        valueRole: "value"
                        currentIndex: step.measurerIndex
                        onActivated: (index) => step.measurer = valueAt(index)
                    }
                }

                AppButton {
                    objectName: "createEnquiryButton"
                    Layout.fillWidth: true
                    text: L.enquiryZuriCreateEnquiry
                    iconGlyph: Icon.ChevronRight
                    busy: step.busy
                    enabled: !step.busy
                    onClicked: step.createEnquiry()
                }
            }
        }
    }
}
