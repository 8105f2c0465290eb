import QtQuick
import QtQuick.Controls
import Tavrin

TabButton {
    id: root
    implicitHeight: 48
    padding: 16
    hoverEnabled: true
    width: implicitWidth
    Accessible.role: Accessible.PageTab
    Accessible.name: text

    contentItem: AppText {
        text: root.text
        textStyle: Theme.titleSmall
        color: root.checked ? Theme.primary : Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        Accessible.ignored: true
    }
    background: Item {
        Rectangle {
            anchors.fill: parent
            color: Theme.onSurface
            opacity: root.down ? 0.12 : root.hovered || root.visualFocus ? 0.08 : 0
        }
        FocusRing { shown: root.visualFocus; shapeRadius: 4; gap: -4 }
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.contentItem.implicitWidth
            height: 3
            radius: 1.5
            color: Theme.primary
            visible: root.checked
        }
    }
}
