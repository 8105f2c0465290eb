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

    // The caption above a field; the field itself carries the name for screen readers.
    component FieldCaption: AppText {
        Layout.fillWidth: true
        Layout.bottomMargin: -Theme.space.s
        textStyle: Theme.labelMedium
        color: Theme.onSurfaceVariant
        Accessible.ignored: true
    }

    component ProviderTile: AppCard {
        id: tile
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
                    onClicked: ai.toggle(tile.provider)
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
                    Component.onCompleted: text = ai.field(tile.provider, "model")
                    onTextEdited: ai.setField(tile.provider, "model", text)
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
                    Component.onCompleted: text = ai.field(tile.provider, "baseUrl")
                    onTextEdited: ai.setField(tile.provider, "baseUrl", text)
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
                    // Screen readers give a password field no name of its own: the group names it.
                    Accessible.role: Accessible.Grouping
                    Accessible.name: L.aiSettingsApiKey
                    FieldCaption {
                        Layout.bottomMargin: 0
                        text: L.aiSettingsApiKey
                    }
                    // Never filled from the server: only the masked hint shows what is stored.
                    AppTextField {
                        id: keyField
                        objectName: "aiKeyField"
                        Layout.fillWidth: true
                        label: L.aiSettingsApiKey
                        placeholderText: tile.maskedKey
                        echoMode: TextInput.Password
                        passwordCharacter: "\u2022"
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhHiddenText
                        // A password field copies and cuts nothing; dragging the dots out is off too.
                        persistentSelection: false
                        Component.onCompleted: text = ai.field(tile.provider, "key")
                        onTextEdited: ai.setField(tile.provider, "key", text)
                        Connections {
                            target: ai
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
                        onClicked: ai.save(tile.provider)
                    }
                    AppButton {
                        objectName: "aiTest"
                        variant: "text"
                        text: L.aiSettingsTest
                        enabled: !tile.busy && tile.testEnabled
                        onClicked: ai.test(tile.provider)
                    }
                    AppButton {
                        objectName: "aiUseDefault"
                        visible: tile.showsUseDefault
                        variant: "text"
                        text: L.aiSettingsUseDefault
                        enabled: !tile.busy
                        onClicked: ai.makeDefault(tile.provider)
                    }
                }
            }
        }
    }

    ListSkeleton {
        objectName: "aiSettingsSkeleton"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: !ai.providers.hasValue && !ai.providers.hasError
        count: 5
        rowHeight: 88
    }

    ErrorView {
        objectName: "aiSettingsError"
        anchors.fill: parent
        visible: !ai.providers.hasValue && ai.providers.hasError
        errorKind: ai.providers.errorKind
        error: ai.providers.error
        retryAction: function() { ai.retry() }
    }

    AppScrollPage {
        id: page
        objectName: "aiSettingsList"
        anchors.fill: parent
        visible: ai.providers.hasValue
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

        AppCard {
            objectName: "aiCascade"
            Layout.fillWidth: true
            visible: ai.cascade.count > 0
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
                    model: ai.cascade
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
                            intent: "success"
                        }
                    }
                }
            }
        }

        PromptBreakdownSection {
            Layout.fillWidth: true
        }

        AssistantCheckSection {
            Layout.fillWidth: true
        }

        Repeater {
            model: ai.tiles
            ProviderTile {}
        }
    }
}
