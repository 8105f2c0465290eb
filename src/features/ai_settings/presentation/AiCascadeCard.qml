import QtQuick
import QtQuick.Layouts
import Tavrin

// The order in which the server asks the providers, each step with its model and its last error.
AppCard {
    id: card
    // The screen's view model, whose cascade this card lists.
    required property AiSettingsViewModel viewModel

    objectName: "aiCascade"
    Layout.fillWidth: true
    visible: card.viewModel.cascade.count > 0
    ColumnLayout {
        width: parent.width
        spacing: Theme.space.s
        AppText {
            Layout.fillWidth: true
            text: L.aiSettingsCascadeTitle
            textStyle: Theme.titleMedium
            color: Theme.onSurface
            Accessible.role: Accessible.Heading
        }
        AppText {
            Layout.fillWidth: true
            text: L.aiSettingsCascadeLine
            textStyle: Theme.bodySmall
            color: Theme.onSurfaceVariant
        }
        Repeater {
            model: card.viewModel.cascade
            RowLayout {
                id: step
                required property int position
                required property string provider
                required property string model
                required property string error
                required property bool free
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.xs
                spacing: Theme.space.m
                AppText {
                    Layout.alignment: Qt.AlignTop
                    Layout.minimumWidth: 16
                    text: step.position
                    textStyle: { const s = Theme.titleMedium; s.weight = 600; return s }
                    color: Theme.primary
                    wrapMode: Text.NoWrap
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    AppText {
                        Layout.fillWidth: true
                        text: step.provider
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurface
                    }
                    AppText {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: step.model
                        textStyle: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                    }
                    AppText {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: step.error
                        textStyle: Theme.bodySmall
                        color: Theme.status["danger"]
                        maximumLineCount: 2
                    }
                }
                StatusChip {
                    Layout.alignment: Qt.AlignTop
                    visible: step.free
                    label: L.aiSettingsFree
                    announcesStatus: false
                    intent: "success"
                }
            }
        }
    }
}
