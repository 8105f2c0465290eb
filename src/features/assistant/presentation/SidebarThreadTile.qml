import QtQuick
import QtQuick.Layouts
import Tavrin

// One saved conversation: its title and a menu with "Rename" and "Delete". The open conversation's
// row is tinted.
Item {
    id: tile
    property string title
    property bool selected: false
    signal tapped()
    signal renameRequested()
    signal deleteRequested()

    implicitHeight: 40
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.selected: selected
    activeFocusOnTab: true
    // The keyboard stays on the entry it chose from, wherever the new page puts its own focus.
    Keys.onSpacePressed: { tile.tapped(); tile.forceActiveFocus() }
    Keys.onReturnPressed: { tile.tapped(); tile.forceActiveFocus() }
    Keys.onEnterPressed: { tile.tapped(); tile.forceActiveFocus() }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.tapped()
    }

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: Theme.space.s
        anchors.rightMargin: Theme.space.s
        radius: 8
        FocusRing { shown: tile.activeFocus; shapeRadius: 8; gap: 0 }
        color: tile.selected ? Theme.alpha(Theme.primary, 0.04)
             : area.pressed ? Theme.alpha(Theme.onSurface, 0.10)
             : area.containsMouse || tile.activeFocus ? Theme.alpha(Theme.onSurface, 0.06) : "transparent"

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.space.m
            spacing: Theme.space.xs
            AppText {
                Layout.fillWidth: true
                text: tile.title
                textStyle: Theme.bodyMedium
                color: tile.selected ? Theme.onSurface : Theme.onSurfaceVariant
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            AppIconButton {
                objectName: "threadMenuButton"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                iconGlyph: Icon.MoreVert
                tooltip: tile.title
                // Made when opened and gone when closed: a long history would otherwise hold a menu per
                // conversation from the start.
                onClicked: {
                    const menu = Qt.createComponent("ThreadMenu.qml").createObject(tile)
                    menu.renameRequested.connect(tile.renameRequested)
                    menu.deleteRequested.connect(tile.deleteRequested)
                    menu.popup(this, 0, height)
                }
            }
        }
    }
}
