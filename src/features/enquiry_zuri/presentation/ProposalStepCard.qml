import QtQuick
import QtQuick.Layouts
import Tavrin

// Step 3: a one-item proposal for the enquiry; once drafted, its quotation and last valid day.
Entrance {
    id: root
    required property var pipeline
    index: 0
    implicitHeight: card.implicitHeight

    ProposalStepViewModel {
        id: step
        capture: root.pipeline.capture
        enquiry: root.pipeline.enquiry
        Component.onCompleted: productHint = root.pipeline.productHint
    }

    AppCard {
        id: card
        objectName: "proposalStepCard"
        width: parent.width

        ColumnLayout {
            width: parent.width
            spacing: Theme.space.m

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s
                SectionLabel {
                    Layout.fillWidth: true
                    text: "3. " + L.enquiryZuriStepProposal
                }
                AppButton {
                    objectName: "itemsCatalogButton"
                    visible: !root.pipeline.hasProposal
                    variant: "text"
                    iconGlyph: Icon.Inventory2
                    text: L.enquiryZuriItemsCatalog
                    onClicked: root.Navigation.push("/items")
                }
                StatusChip {
                    label: root.pipeline.hasProposal ? L.quoteStatusDraft : L.quoteStatusOpen
                    intent: root.pipeline.hasProposal ? "success" : "info"
                }
            }

            Rectangle {
                objectName: "proposalSummary"
                visible: root.pipeline.hasProposal
                Layout.fillWidth: true
                implicitHeight: summary.implicitHeight + 2 * Theme.space.m
                radius: 12
                color: Theme.surfaceContainerHighest
                AppText {
                    id: summary
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: Theme.space.m
                    text: L.enquiryZuriStepProposal + ": " + root.pipeline.quotation + " · " + root.pipeline.validTill
                    textStyle: { const s = Theme.bodyMedium; s.weight = 700; return s }
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                }
            }

            ColumnLayout {
                visible: !root.pipeline.hasProposal
                Layout.fillWidth: true
                spacing: Theme.space.m

                InlineErrorBox {
                    Layout.fillWidth: true
                    message: step.error
                }
                StepTextField {
                    Layout.fillWidth: true
                    label: L.enquiryZuriItemName
                    placeholderText: L.enquiryZuriItemNameHint
                    leadingGlyph: Icon.Inventory2
                    text: step.itemName
                    onEdited: (text) => step.itemName = text
                }
                StepTextField {
                    Layout.fillWidth: true
                    label: L.enquiryZuriItemDescription
                    placeholderText: L.enquiryZuriItemDescriptionHint
                    leadingGlyph: Icon.Checklist
                    text: step.description
                    onEdited: (text) => step.description = text
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space.s
                    StepTextField {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: L.enquiryZuriQuantity
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: step.quantity
                        onEdited: (text) => step.quantity = text
                    }
                    StepTextField {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        label: L.enquiryZuriUnitPrice
                        leadingGlyph: Icon.Handshake
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: step.unitPrice
                        onEdited: (text) => step.unitPrice = text
                        onAccepted: step.draft()
                    }
                }
                AppButton {
                    objectName: "draftProposalButton"
                    Layout.fillWidth: true
                    text: L.enquiryZuriDraftProposal
                    iconGlyph: Icon.ChevronRight
                    busy: step.busy
                    enabled: !step.busy
                    onClicked: step.draft()
                }
            }
        }
    }
}
