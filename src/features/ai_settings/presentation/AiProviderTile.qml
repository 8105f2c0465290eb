import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// One provider's tile on the AI providers screen: its name and status, and when unfolded the form
// that connects it (model, address, key), its capabilities and its actions.
AppCard {
    id: tile
    // The screen's view model: the tile reads its fields from it and sends its actions to it.
    required property AiSettingsViewModel viewModel
    required property string provider
    required property bool isDefault
    required property bool expanded
    required property bool busy
    required property string model
    required property string statusLabel
    required property string statusTone
    required property bool needsKey
    required property bool needsBaseUrl
    required property bool hasKey
    required property string maskedKey
    required property var capabilities
    required property bool showsUseDefault
    required property bool testEnabled

    // The caption above a field; the field itself carries the name for screen readers.
    component FieldCaption: AppText {
        Layout.fillWidth: true
        Layout.bottomMargin: -Theme.space.s
        textStyle: Theme.labelMedium
        color: Theme.onSurfaceVariant
        Accessible.ignored: true
    }

    objectName: "aiProviderTile"
    Layout.fillWidth: true

    function toneColor(tone) {
        return tone === "success" ? Theme.status["success"]
             : tone === "danger" ? Theme.status["danger"]
             : tone === "warning" ? Theme.status["warning"] : Theme.onSurfaceVariant
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.space.s

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space.s
            AppText {
                objectName: "aiProviderName"
                Layout.fillWidth: true
                text: tile.provider
                textStyle: Theme.titleMedium
                color: Theme.onSurface
            }
            AppText {
                objectName: "aiProviderDefault"
                visible: tile.isDefault
                text: L.aiSettingsDefault
                textStyle: Theme.labelSmall
                color: Theme.status["success"]
                wrapMode: Text.NoWrap
            }
            AppIconButton {
                objectName: "aiProviderExpand"
                iconGlyph: Icon.ChevronRight
                tooltip: (tile.expanded ? L.aiSettingsCollapse : L.aiSettingsExpand) + " " + tile.provider
                rotation: tile.expanded ? 90 : 0
                Behavior on rotation { NumberAnimation { duration: Motion.reducedMotion ? 0 : 200 } }
                onClicked: tile.viewModel.toggle(tile.provider)
            }
        }

        // The status line: the model first, then the label.
        Flow {
            objectName: "aiProviderStatus"
            Layout.fillWidth: true
            spacing: Theme.space.s
            AppText {
                visible: tile.model.length > 0
                text: tile.model
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.NoWrap
            }
            AppText {
                objectName: "aiProviderStatusLabel"
                visible: text.length > 0
                text: tile.statusLabel
                textStyle: Theme.labelSmall
                color: tile.toneColor(tile.statusTone)
                wrapMode: Text.NoWrap
            }
        }

        ColumnLayout {
            objectName: "aiProviderForm"
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
            visible: tile.expanded
            spacing: Theme.space.m

            FieldCaption { text: L.aiSettingsModel }
            AppTextField {
                id: modelField
                objectName: "aiModelField"
                Layout.fillWidth: true
                label: L.aiSettingsModel
                Component.onCompleted: text = tile.viewModel.field(tile.provider, "model")
                onTextEdited: tile.viewModel.setField(tile.provider, "model", text)
            }
            FieldCaption {
                visible: tile.needsBaseUrl
                text: L.aiSettingsBaseUrl
            }
            AppTextField {
                objectName: "aiBaseUrlField"
                Layout.fillWidth: true
                visible: tile.needsBaseUrl
                label: L.aiSettingsBaseUrl
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                Component.onCompleted: text = tile.viewModel.field(tile.provider, "baseUrl")
                onTextEdited: tile.viewModel.setField(tile.provider, "baseUrl", text)
            }
            AppText {
                objectName: "aiRunsLocally"
                Layout.fillWidth: true
                visible: !tile.needsKey
                text: L.aiSettingsRunsLocally
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: tile.needsKey
                spacing: Theme.space.xs
                FieldCaption {
                    Layout.bottomMargin: 0
                    text: L.aiSettingsApiKey
                }
                // Never filled from the server: only the masked hint shows what is stored. What it
                // takes back on a remade tile is what was typed on this screen.
                AppSecretField {
                    id: keyField
                    objectName: "aiKeyField"
                    Layout.fillWidth: true
                    label: L.aiSettingsApiKey
                    placeholderText: tile.maskedKey
                    Component.onCompleted: text = tile.viewModel.field(tile.provider, "key")
                    onTextEdited: tile.viewModel.setField(tile.provider, "key", text)
                    Connections {
                        target: tile.viewModel
                        function onKeyCleared(provider) {
                            if (provider === tile.provider)
                                keyField.clear()
                        }
                    }
                }
                AppText {
                    objectName: "aiKeyHelper"
                    Layout.fillWidth: true
                    visible: tile.hasKey
                    text: L.aiSettingsKeyStored
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
            }

            SectionLabel {
                Layout.fillWidth: true
                text: L.aiSettingsCapabilities
            }
            Flow {
                objectName: "aiCapabilities"
                Layout.fillWidth: true
                spacing: Theme.space.m
                Repeater {
                    model: tile.capabilities
                    AppText {
                        required property var modelData
                        text: modelData.text
                        textStyle: Theme.labelSmall
                        color: tile.toneColor(modelData.tone)
                        wrapMode: Text.NoWrap
                    }
                }
            }

            Flow {
                Layout.fillWidth: true
                layoutDirection: Qt.RightToLeft
                spacing: Theme.space.s
                AppButton {
                    objectName: "aiSave"
                    variant: "filled"
                    text: L.aiSettingsSave
                    enabled: !tile.busy
                    onClicked: tile.viewModel.save(tile.provider)
                }
                AppButton {
                    objectName: "aiTest"
                    variant: "text"
                    text: L.aiSettingsTest
                    enabled: !tile.busy && tile.testEnabled
                    onClicked: tile.viewModel.test(tile.provider)
                }
                AppButton {
                    objectName: "aiUseDefault"
                    visible: tile.showsUseDefault
                    variant: "text"
                    text: L.aiSettingsUseDefault
                    enabled: !tile.busy
                    onClicked: tile.viewModel.makeDefault(tile.provider)
                }
            }
        }
    }
}
