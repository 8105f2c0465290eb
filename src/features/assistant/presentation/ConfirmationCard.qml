import QtQuick
import QtQuick.Layouts
import Tavrin

// The tool calls the assistant proposes, each with its arguments, and the user's decision. The
// buttons wait while a turn runs; neither shows an outcome (an approval's answer arrives as a reply).
// Followed by a gap of 12.
Item {
    id: root
    // Developer gallery and component tests only: see ConfirmationCardViewModel.preview.
    property var preview: ({})
    readonly property ConfirmationCardViewModel confirmation: model

    implicitHeight: card.implicitHeight + Theme.space.m

    ConfirmationCardViewModel {
        id: model
        preview: root.preview
    }

    AppCard {
        id: card
        width: root.width
        padding: Theme.space.l
        Accessible.role: Accessible.Grouping
        Accessible.name: L.confirmationTitle

        ColumnLayout {
            width: card.width - 2 * card.padding
            spacing: 0
            RowLayout {
                spacing: Theme.space.s
                AppIcon {
                    icon: Icon.Schedule
                    size: 20
                    color: Theme.status.warning
                }
                AppText {
                    Layout.fillWidth: true
                    text: L.confirmationTitle
                    textStyle: Theme.titleSmall
                }
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.s
                Layout.bottomMargin: Theme.space.m
                text: L.confirmationMessage
                textStyle: Theme.bodyMedium
                color: Theme.onSurfaceVariant
            }
            Repeater {
                model: root.confirmation.calls
                delegate: ColumnLayout {
                    objectName: "proposedCall"
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.space.xs
                    spacing: 0
                    AppText {
                        objectName: "callTool"
                        Layout.fillWidth: true
                        text: modelData.tool
                        textStyle: Theme.bodyMedium
                        font.weight: Font.DemiBold
                    }
                    Repeater {
                        model: modelData.lines
                        delegate: AppText {
                            objectName: "callLine"
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.leftMargin: modelData.indented ? Theme.space.m : 0
                            text: modelData.text
                            textStyle: Theme.bodySmall
                            color: Theme.onSurfaceVariant
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.m
                spacing: Theme.space.s
                Item { Layout.fillWidth: true }
                AppButton {
                    objectName: "confirmationCancel"
                    variant: "text"
                    text: L.confirmationCancel
                    enabled: !root.confirmation.busy
                    onClicked: root.confirmation.reject()
                }
                AppButton {
                    objectName: "confirmationApprove"
                    variant: "filled"
                    text: L.confirmationApprove
                    enabled: !root.confirmation.busy
                    onClicked: root.confirmation.approve()
                }
            }
        }
    }
}
