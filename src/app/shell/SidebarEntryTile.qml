import QtQuick
import Tavrin

// One menu row: a rounded surface with the entry's icon and label; the current branch's row is tinted
// and its icon filled.
Item {
    id: tile
    property string label
    property int icon: 0
    property bool selected: false
    signal tapped()

    implicitHeight: 44
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.selected: selected
    Accessible.onPressAction: tile.tapped()
    activeFocusOnTab: true
    // The keyboard stays on the entry it chose from, wherever the new page puts its own focus.
    Keys.onSpacePressed: { tile.tapped(); tile.forceActiveFocus() }
    Keys.onReturnPressed: { tile.tapped(); tile.forceActiveFocus() }
    Keys.onEnterPressed: { tile.tapped(); tile.forceActiveFocus() }

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: Theme.space.s
        anchors.rightMargin: Theme.space.s
        radius: 8
        FocusRing { shown: tile.activeFocus; shapeRadius: 8; gap: 0 }
        color: tile.selected ? Theme.alpha(Theme.primary, 0.12)
             : area.pressed ? Theme.alpha(Theme.onSurface, 0.10)
             : area.containsMouse || tile.activeFocus ? Theme.alpha(Theme.onSurface, 0.06) : "transparent"

        AppIcon {
            id: glyph
            anchors.left: parent.left
            anchors.leftMargin: Theme.space.m
            anchors.verticalCenter: parent.verticalCenter
            icon: tile.icon
            size: 20
            filled: tile.selected
            color: tile.selected ? Theme.primary : Theme.onSurfaceVariant
        }
        AppText {
            anchors.left: glyph.right
            anchors.leftMargin: Theme.space.m
            anchors.right: parent.right
            anchors.rightMargin: Theme.space.m
            anchors.verticalCenter: parent.verticalCenter
            text: tile.label
            textStyle: Theme.bodyMedium
            color: tile.selected ? Theme.primary : Theme.bodyMedium.color
            // The whole font, not its weight alone: a bound weight would drop the style's font
            // binding, and with it the text scale. Drawn as the style is (unhinted), which also
            // lets the label share the font engine of the style's other texts.
            font: Qt.font({ family: textStyle.font.family, pixelSize: textStyle.font.pixelSize,
                            letterSpacing: textStyle.font.letterSpacing,
                            hintingPreference: textStyle.font.hintingPreference,
                            weight: tile.selected ? Font.DemiBold : textStyle.font.weight })
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.tapped()
    }
}
