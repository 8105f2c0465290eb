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
    // Lines the label may wrap to before it is cut; a grid whose tiles are narrow (two to a row on a
    // phone-wide window) gives 2, and the tile grows by the lines the label takes.
    property int labelLines: 1

    KitRules { id: rules }
    readonly property color tone: intent === null || intent === undefined || Theme.status[intent] === undefined
                                  ? Theme.primary : Theme.status[intent]
    readonly property bool hasValue: value !== undefined && value !== null
    // The height the grids size their rows with.
    readonly property real tileHeight: rules.kpiTileHeightFor(Theme.textScale)

    padding: 16
    implicitWidth: 160
    implicitHeight: tileHeight + Math.max(0, labelText.implicitHeight - labelText.lineHeightOne)

    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: label + ": " + (loading ? L.listSkeletonLabel : hasValue ? String(value) : "\u2014")

    Column {
        width: parent.width
        spacing: 8
        Item {
            width: parent.width
            // A tile stretched to its row's height (beside one whose label takes two lines) keeps its
            // figure on the same line as the others': the label's block takes the height left over.
            height: Math.max(20, labelText.implicitHeight,
                             tile.height - 2 * tile.verticalPadding - 8 - (tile.loading ? 44 : tileValue.implicitHeight))
            AppIcon {
                id: tileIcon
                icon: tile.icon
                size: 20
                color: tile.tone
                anchors.top: parent.top
                anchors.topMargin: Math.max(0, (labelText.lineHeightOne - 20) / 2)
            }
            AppText {
                id: labelText
                objectName: "kpiTileLabel"
                anchors.left: tileIcon.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.topMargin: Math.max(0, (20 - lineHeightOne) / 2)
                // The height of one line, which the tile's own height already holds.
                readonly property real lineHeightOne: lineCount > 0 ? implicitHeight / lineCount : implicitHeight
                text: tile.label
                textStyle: Theme.labelMedium
                color: Theme.onSurfaceVariant
                maximumLineCount: tile.labelLines
                wrapMode: tile.labelLines > 1 ? Text.Wrap : Text.NoWrap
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
            id: tileValue
            objectName: "kpiTileValue"
            visible: !tile.loading
            value: tile.hasValue ? tile.value : null
            textStyle: Theme.displaySmall
            color: tile.tone
            Accessible.ignored: true
        }
    }
}
