import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Chat channels" at "/settings/channels": the Telegram and the WhatsApp bot, one tile each with its
// credentials (a stored secret shows only as the server's hint and "Stored. Leave blank to keep
// it."), the switch, the webhook address, the last check and the actions; under them "Who writes in",
// the outside chat accounts and the users they are linked to. The status is read once
// per run; there is no refresh. ChannelSettingsViewModel decides what every tile shows; a failed
// action shows nothing, by design: the tile is usable again and what was typed stays.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "ChannelSettingsScreen"
    title: L.channelsTitle
    subtitle: L.channelsSubtitle

    ChannelSettingsViewModel {
        id: channels
        onSaved: (tile) => screen.secretsSaved(tile)
    }

    // The tiles listen: a successful save empties that tile's secret fields.
    signal secretsSaved(string tile)

    // One input of a tile: its caption, the field (masked for a secret, never filled with one), and
    // "Stored. Leave blank to keep it." when the server holds a value.
    component ChannelInput: ColumnLayout {
        id: input
        required property string fieldKey
        required property bool secret
        required property var tile  // the tile's content
        required property string tileTitle
        readonly property var field: (tile.fields || {})[fieldKey] || ({})
        readonly property string text: secret ? secretField.text : plainField.text
        function clear() { if (secret) secretField.clear() }

        spacing: Theme.space.xs
        AppText {
            Layout.fillWidth: true
            text: input.field.label || ""
            textStyle: Theme.labelMedium
            color: Theme.onSurfaceVariant
            Accessible.ignored: true
        }
        AppSecretField {
            id: secretField
            objectName: input.secret ? input.tileTitle + ":" + input.fieldKey : ""
            Layout.fillWidth: true
            visible: input.secret
            label: input.field.label || ""
            placeholderText: input.field.hint || ""
        }
        AppTextField {
            id: plainField
            objectName: input.secret ? "" : input.tileTitle + ":" + input.fieldKey
            Layout.fillWidth: true
            visible: !input.secret
            label: input.field.label || ""
            placeholderText: input.field.hint || ""
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            // Filled once, when the tile is made: a status read again later never overwrites it. A
            // field that is not being typed in shows the start of a long address, not its end.
            Component.onCompleted: {
                text = input.secret ? "" : (input.field.start || "")
                cursorPosition = 0
            }
            onActiveFocusChanged: if (!activeFocus) cursorPosition = 0
        }
        AppText {
            objectName: "channelsStoredLine"
            Layout.fillWidth: true
            visible: text.length > 0
            text: input.field.supporting || ""
            textStyle: Theme.bodySmall
            color: Theme.onSurfaceVariant
        }
    }

    component ChannelTile: AppCard {
        id: card
        required property string tileName  // "telegram" or "whatsapp"
        required property string tileTitle  // its name in test hooks
        required property var content
        readonly property bool busy: !!content.busy

        Layout.fillWidth: true
        padding: Theme.space.l
        // Both tiles have a "Save", a "Test connection" and an "Enabled": the tile's name tells them apart.
        Accessible.role: Accessible.Grouping
        Accessible.name: content.title || ""

        // What is typed in the tile's fields, by request key.
        function typed() {
            const out = {}
            for (let i = 0; i < inputs.count; ++i) {
                const item = inputs.itemAt(i)
                if (item)
                    out[item.fieldKey] = item.text
            }
            return out
        }
        function typedText(key) {
            return typed()[key] || ""
        }

        Connections {
            target: screen
            function onSecretsSaved(tile) {
                if (tile !== card.tileName)
                    return
                for (let i = 0; i < inputs.count; ++i) {
                    const item = inputs.itemAt(i)
                    if (item)
                        item.clear()
                }
            }
        }

        ColumnLayout {
            width: parent.width
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s
                AppText {
                    objectName: card.tileTitle + ":title"
                    Layout.fillWidth: true
                    text: card.content.title || ""
                    textStyle: Theme.titleSmall
                    color: Theme.onSurface
                    Accessible.role: Accessible.Heading
                }
                AppText {
                    objectName: card.tileTitle + ":chip"
                    Layout.alignment: Qt.AlignVCenter
                    text: card.content.chipLabel || ""
                    textStyle: Theme.labelSmall
                    color: card.content.chipTone === "success" ? Theme.success
                         : card.content.chipTone === "danger" ? Theme.danger
                         : card.content.chipTone === "warning" ? Theme.warning : Theme.onSurfaceVariant
                    Accessible.name: L.statusChipAccessibleName({label: text})
                }
            }

            Repeater {
                id: inputs
                // The tile's fields never change; the model is read once.
                model: channels.fieldsOf(card.tileName)
                delegate: ChannelInput {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.topMargin: index === 0 ? Theme.space.m : 0
                    Layout.bottomMargin: Theme.space.s
                    fieldKey: modelData.key
                    secret: !!modelData.secret
                    tile: card.content
                    tileTitle: card.tileTitle
                }
            }

            AppSwitch {
                id: toggle
                objectName: card.tileTitle + ":enabled"
                Layout.fillWidth: true
                leftPadding: 0
                rightPadding: 0
                text: L.channelsEnabled
                // Always the stored value: a change moves it only once the status read again says so.
                checked: !!card.content.enabled
                enabled: !card.busy
                onToggled: {
                    const wanted = checked
                    checked = Qt.binding(function() { return !!card.content.enabled })
                    channels.saveEnabled(card.tileName, wanted, card.typed())
                }
                contentItem: AppText {
                    rightPadding: toggle.indicator.width + toggle.spacing
                    text: toggle.text
                    textStyle: Theme.bodyLarge
                    color: Theme.onSurface
                    Accessible.ignored: true
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.space.s
                visible: !!card.content.webhookShown
                spacing: Theme.space.xxs
                AppText {
                    Layout.fillWidth: true
                    text: L.channelsWebhookUrl
                    textStyle: Theme.labelSmall
                    color: Theme.onSurfaceVariant
                }
                TextEdit {
                    objectName: card.tileTitle + ":webhookAddress"
                    Layout.fillWidth: true
                    readOnly: true
                    selectByMouse: true
                    activeFocusOnPress: false
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.WrapAnywhere
                    text: card.content.webhookUrl || ""
                    font: Theme.bodySmall.font
                    color: Theme.onSurface
                    selectionColor: Theme.alpha(Theme.primary, 0.3)
                    selectedTextColor: Theme.onSurface
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                AppText {
                    objectName: card.tileTitle + ":pasteNote"
                    Layout.fillWidth: true
                    visible: !!card.content.pasteNote
                    text: L.channelsPasteUrl
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
            }

            AppText {
                objectName: card.tileTitle + ":lastChecked"
                Layout.fillWidth: true
                visible: text.length > 0
                text: card.content.lastChecked || ""
                textStyle: Theme.labelSmall
                color: Theme.onSurfaceVariant
            }
            AppText {
                objectName: card.tileTitle + ":lastError"
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.xs
                visible: text.length > 0
                text: card.content.lastError || ""
                textStyle: Theme.bodySmall
                color: Theme.danger
            }
            AppText {
                objectName: card.tileTitle + ":resultDetail"
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.xs
                visible: text.length > 0
                text: card.content.resultDetail || ""
                textStyle: Theme.bodySmall
                color: Theme.danger
            }

            // The actions stand at the end; on a narrow tile they wrap two to a row, still at the end.
            GridLayout {
                id: actions
                readonly property real oneLine: {
                    let width = 0
                    for (let i = 0; i < children.length; ++i)
                        if (children[i].visible)
                            width += children[i].implicitWidth + (width > 0 ? columnSpacing : 0)
                    return width
                }
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: Theme.space.s
                columns: oneLine <= parent.width ? 4 : 2
                columnSpacing: Theme.space.s
                rowSpacing: Theme.space.s

                AppButton {
                    objectName: card.tileTitle + ":removeWebhook"
                    visible: !!card.content.canManageWebhook
                    variant: "text"
                    text: L.channelsRemoveWebhook
                    busy: card.content.running === "removeWebhook"
                    enabled: !card.busy
                    Layout.alignment: Qt.AlignRight
                    onClicked: channels.removeWebhook(card.tileName)
                }
                AppButton {
                    objectName: card.tileTitle + ":configureWebhook"
                    visible: !!card.content.canManageWebhook
                    variant: "text"
                    text: L.channelsConfigureWebhook
                    busy: card.content.running === "configureWebhook"
                    enabled: !card.busy
                    Layout.alignment: Qt.AlignRight
                    onClicked: channels.configureWebhook(card.tileName, card.typedText("webhook_url"))
                }
                AppButton {
                    objectName: card.tileTitle + ":test"
                    variant: "text"
                    text: L.channelsTest
                    busy: card.content.running === "test"
                    enabled: !card.busy
                    Layout.alignment: Qt.AlignRight
                    onClicked: channels.test(card.tileName)
                }
                AppButton {
                    objectName: card.tileTitle + ":save"
                    variant: "filled"
                    text: L.channelsSave
                    busy: card.content.running === "save" || card.content.running === "switch"
                    enabled: !card.busy
                    Layout.alignment: Qt.AlignRight
                    onClicked: channels.save(card.tileName, card.typed())
                }
            }
        }
    }

    StateView {
        anchors.fill: parent
        phase: channels.phase

        loading: ListSkeleton {
            objectName: "channelsLoading"
            anchors.left: parent.left
            anchors.right: parent.right
            count: 5
            rowHeight: 88
        }

        error: ErrorView {
            objectName: "channelsError"
            anchors.fill: parent
            errorKind: channels.errorKind
            error: channels.error
            retryAction: function() { channels.retry() }
        }

        // Made when the status first arrives and gone with an error: a failed read takes what was
        // typed with it, and the next answer makes the tiles afresh.
        content: Loader {
            anchors.fill: parent
            active: channels.phase === "content"
            sourceComponent: AppScrollPage {
                objectName: "channelsBody"
                horizontalMargin: Theme.space.l
                topMargin: Theme.space.l
                bottomMargin: Theme.space.l
                spacing: 0

                RowLayout {
                    objectName: "channelsSecurityNote"
                    Layout.fillWidth: true
                    spacing: Theme.space.s
                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        icon: Icon.Info
                        size: 14
                        color: Theme.onSurfaceVariant
                    }
                    AppText {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        text: L.channelsSecurityNote
                        textStyle: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                    }
                }
                ChannelTile {
                    objectName: "channelsTelegramTile"
                    Layout.topMargin: Theme.space.l
                    tileName: "telegram"
                    tileTitle: "Telegram"
                    content: channels.telegram
                }
                ChannelTile {
                    objectName: "channelsWhatsappTile"
                    Layout.topMargin: Theme.space.m
                    tileName: "whatsapp"
                    tileTitle: "WhatsApp"
                    content: channels.whatsapp
                }
                SectionLabel {
                    objectName: "channelsWhoWritesIn"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.space.xxl
                    text: L.channelsWhoWritesIn
                }
                // Part of the loaded page: hidden while the status loads or has failed, and first read
                // once it is there.
                ChannelIdentitiesSection {
                    Layout.fillWidth: true
                }
            }
        }
    }
}
