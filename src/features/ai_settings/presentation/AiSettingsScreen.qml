import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "AI providers" at "/settings/ai": which AI answers the assistant and how to connect it. Everything
// shown comes from the server: the providers with their status and form, the order in which they
// are asked, the prompt's token figures and the quality check. AiSettingsViewModel keeps each
// tile's state by provider id.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "AiSettingsScreen"
    title: L.aiSettingsTitle
    subtitle: L.aiSettingsSubtitle

    AiSettingsViewModel { id: ai }

    // The list once read stays through a failed reload; the error shows only while none was read.
    StateView {
        anchors.fill: parent
        phase: ai.phase

        loading: ListSkeleton {
            objectName: "aiSettingsSkeleton"
            anchors.left: parent.left
            anchors.right: parent.right
            count: 5
            rowHeight: 88
        }

        error: ErrorView {
            objectName: "aiSettingsError"
            anchors.fill: parent
            errorKind: ai.providers.errorKind
            error: ai.providers.error
            retryAction: function() { ai.retry() }
        }

        content: AppScrollPage {
            id: page
            objectName: "aiSettingsList"
            anchors.fill: parent
            maximumContentWidth: 720
            spacing: Theme.space.m

            RowLayout {
                objectName: "aiSecurityNote"
                Layout.fillWidth: true
                spacing: Theme.space.s
                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    icon: Icon.Info
                    size: 16
                    color: Theme.onSurfaceVariant
                }
                AppText {
                    Layout.fillWidth: true
                    text: L.aiSettingsSecurityNote
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
            }

            AiCascadeCard {
                Layout.fillWidth: true
                viewModel: ai
            }

            PromptBreakdownSection {
                Layout.fillWidth: true
            }

            AssistantCheckSection {
                Layout.fillWidth: true
            }

            Repeater {
                model: ai.tiles
                AiProviderTile { viewModel: ai }
            }
        }
    }
}
