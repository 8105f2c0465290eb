import QtQuick
import Tavrin

// A figure with its label and icon, in the tone of its status (primary without one). While the
// figure loads a grey block holds its place; without a figure it shows "—".
AppCard {
    id: tile
    property string label
    property var value: undefined
    property int icon: 0
    property var intent: null
    property bool loading: false

    KitRules { id: rules }
    readonly property color tone: intent === null || intent === undefined || Theme.status[intent] === undefined
                                  ? Theme.primary : Theme.status[intent]
    readonly property bool hasValue: value !== undefined && value !== null
    // The height the grids size their rows with.
    readonly property real tileHeight: rules.kpiTileHeightFor(Theme.textScale)

    padding: 16
    implicitWidth: 160
    implicitHeight: tileHeight

    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: label + ": " + (loading ? L.listSkeletonLabel : hasValue ? String(value) : "\u2014")

    Column {
        width: parent.width
        spacing: 8
        Item {
            width: parent.width
            height: Math.max(20, labelText.implicitHeight)
            AppIcon {
                id: tileIcon
                icon: tile.icon
                size: 20
                color: tile.tone
                anchors.verticalCenter: parent.verticalCenter
            }
            AppText {
                id: labelText
                objectName: "kpiTileLabel"
                anchors.left: tileIcon.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: tile.label
                textStyle: Theme.labelMedium
                color: Theme.onSurfaceVariant
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                Accessible.ignored: true
            }
        }
        Rectangle {
            objectName: "kpiTilePlaceholder"
            visible: tile.loading
            width: 72
            height: 44
            radius: 4
            color: Theme.surfaceContainerHighest
            Accessible.ignored: true
        }
        AnimatedCounter {
            objectName: "kpiTileValue"
            visible: !tile.loading
            value: tile.hasValue ? tile.value : null
            textStyle: Theme.displaySmall
            color: tile.tone
            Accessible.ignored: true
        }
    }
}
