import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Who writes in", under the channel tiles: one tile per outside chat account that has written to the
// bots, with the user of the system it acts as ("TAVRIN user"), whose customer it is while linked, and
// "Unlink" / "Link". Made with the loaded screen; a failed read shows in this section alone. A link or
// unlink shows no notice: the list read again says what the server made of it.
//   ChannelIdentitiesSection { Layout.fillWidth: true }
StateView {
    id: section

    objectName: "channelsIdentities"
    phase: identities.phase

    ChannelIdentitiesViewModel { id: identities }

    component IdentityTile: AppCard {
        id: tile
        required property string identityName
        readonly property var content: identities.tiles[identityName] || ({})
        readonly property bool busy: !!content.busy

        width: parent ? parent.width : 0
        padding: Theme.space.m
        // Every tile has a "Link": the account tells them apart.
        Accessible.role: Accessible.Grouping
        Accessible.name: content.title || ""

        ColumnLayout {
            width: parent.width
            spacing: 0

            AppText {
                objectName: "identity:" + tile.identityName + ":title"
                Layout.fillWidth: true
                text: tile.content.title || ""
                textStyle: Theme.titleSmall
                color: Theme.onSurface
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }
            AppText {
                objectName: "identity:" + tile.identityName + ":displayName"
                Layout.fillWidth: true
                visible: text.length > 0
                text: tile.content.displayName || ""
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            AppText {
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.s
                Layout.bottomMargin: Theme.space.xs
                text: L.channelsTavrinUser
                textStyle: Theme.labelMedium
                color: Theme.onSurfaceVariant
                Accessible.ignored: true
            }
            AppTextField {
                id: userField
                objectName: "identity:" + tile.identityName
                Layout.fillWidth: true
                label: L.channelsTavrinUser
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                // Filled once, when the tile is made: the list read again never overwrites what was typed.
                Component.onCompleted: text = tile.content.user || ""
            }
            AppText {
                objectName: "identity:" + tile.identityName + ":supporting"
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.xs
                visible: text.length > 0
                text: tile.content.supporting || ""
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            Row {
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: Theme.space.s
                spacing: Theme.space.s
                AppButton {
                    objectName: "identity:" + tile.identityName + ":unlink"
                    visible: !!tile.content.canUnlink
                    variant: "text"
                    text: L.channelsUnlink
                    busy: tile.content.running === "unlink"
                    enabled: !tile.busy
                    onClicked: identities.unlink(tile.identityName)
                }
                AppButton {
                    objectName: "identity:" + tile.identityName + ":link"
                    variant: "filled"
                    text: L.channelsLink
                    busy: tile.content.running === "link"
                    enabled: !tile.busy
                    onClicked: identities.link(tile.identityName, userField.text)
                }
            }
        }
    }

    loading: ListSkeleton {
        objectName: "channelsIdentitiesLoading"
        width: parent ? parent.width : 0
        count: 5
        rowHeight: 88
    }

    error: ErrorView {
        objectName: "channelsIdentitiesError"
        width: parent ? parent.width : 0
        height: implicitHeight
        compact: true
        errorKind: identities.errorKind
        error: identities.error
        retryAction: function() { identities.retry() }
    }

    empty: Item {
        width: parent ? parent.width : 0
        implicitHeight: nobody.implicitHeight + 2 * Theme.space.l
        AppText {
            id: nobody
            objectName: "channelsIdentitiesEmpty"
            y: Theme.space.l
            width: parent.width
            text: L.channelsNobodyYet
            textStyle: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }

    // A positioner, not a layout: the tiles come and go with the list.
    content: Column {
        objectName: "channelsIdentityTiles"
        width: parent ? parent.width : 0
        spacing: Theme.space.s
        Repeater {
            model: identities.names
            delegate: IdentityTile {
                required property string modelData
                identityName: modelData
            }
        }
    }
}
