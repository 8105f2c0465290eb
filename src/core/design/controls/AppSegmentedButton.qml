import QtQuick
import QtQuick.Controls
import Tavrin

// Material 3 segmented button with one choice: `model` is a list of labels, `currentIndex` the choice.
Rectangle {
    id: root
    property var model: []
    property int currentIndex: 0
    signal activated(int index)

    implicitHeight: 40
    implicitWidth: segments.implicitWidth
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: Theme.outline
    clip: true
    Accessible.role: Accessible.Grouping

    Row {
        id: segments
        anchors.fill: parent
        Repeater {
            model: root.model
            AbstractButton {
                id: segment
                required property int index
                required property var modelData
                readonly property bool selected: index === root.currentIndex
                width: root.width > 0 && root.width > root.implicitWidth
                       ? root.width / Math.max(1, root.model.length) : implicitWidth
                height: root.height
                implicitWidth: label.implicitWidth + (selected ? 26 : 0) + 48
                hoverEnabled: true
                checkable: true
                checked: selected
                Accessible.role: Accessible.RadioButton
                Accessible.name: String(modelData)
                Accessible.checked: selected
                onClicked: {
                    root.currentIndex = index
                    root.activated(index)
                }

                background: Rectangle {
                    color: segment.selected ? Theme.secondaryContainer : "transparent"
                    Rectangle {
                        anchors.fill: parent
                        color: Theme.onSurface
                        opacity: segment.down ? 0.12 : segment.hovered || segment.visualFocus ? 0.08 : 0
                    }
                    Rectangle {
                        visible: segment.index > 0
                        width: 1
                        height: parent.height
                        color: Theme.outline
                    }
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        AppIcon {
                            visible: segment.selected
                            icon: Icon.Check
                            size: 18
                            color: Theme.onSecondaryContainer
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        AppText {
                            id: label
                            text: String(segment.modelData)
                            textStyle: Theme.labelLarge
                            color: segment.selected ? Theme.onSecondaryContainer : Theme.onSurface
                            maximumLineCount: 1
                            wrapMode: Text.NoWrap
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }
}
