import QtQuick
import QtQuick.Controls
import Tavrin

MenuItem {
    id: root
    property int iconGlyph: 0
    property bool destructive: false
    implicitHeight: 48
    leftPadding: 12
    rightPadding: 12
    hoverEnabled: true
    Accessible.role: Accessible.MenuItem
    Accessible.name: text
    // The base item answers Space only; Enter chooses the focused entry too.
    Keys.onReturnPressed: if (enabled) triggered()
    Keys.onEnterPressed: if (enabled) triggered()

    // No entry is checkable or opens a submenu: the style's check box and arrow would only be made, for
    // every entry of every menu, never to be shown.
    indicator: null
    arrow: null

    contentItem: Row {
        spacing: 12
        AppIcon {
            visible: root.iconGlyph !== 0
            icon: root.iconGlyph
            size: 24
            color: root.destructive ? Theme.error : Theme.onSurfaceVariant
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            text: root.text
            textStyle: Theme.bodyLarge
            color: !root.enabled ? Theme.alpha(Theme.onSurface, 0.38) : root.destructive ? Theme.error : Theme.onSurface
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
        }
    }
    background: Rectangle {
        color: Theme.onSurface
        opacity: root.down ? 0.12 : root.highlighted || root.hovered ? 0.08 : 0
    }
}
