import QtQuick
import QtQuick.Layouts
import Tavrin

// The failure area of the signed-out forms: nothing without a text; with one, a box in the error
// container colour that enters afresh for every new text. Height changes glide over 200 ms.
Item {
    id: root
    property string text: ""

    implicitHeight: holder.children.length > 0 && root.text.length > 0 ? holder.childrenRect.height : 0
    height: implicitHeight
    clip: true

    Behavior on height {
        NumberAnimation { duration: Motion.reducedMotion ? 0 : 200; easing.type: Easing.InOutCubic }
    }

    Item {
        id: holder
        width: root.width
        Repeater {
            // A new model for every new text makes a new delegate, so the entrance plays again.
            model: root.text.length > 0 ? [root.text] : []
            delegate: Entrance {
                required property string modelData
                index: 0
                width: holder.width
                height: box.implicitHeight

                Rectangle {
                    id: box
                    objectName: "failureBanner"
                    width: parent.width
                    implicitHeight: row.implicitHeight + 24
                    radius: 12
                    color: Theme.errorContainer

                    RowLayout {
                        id: row
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: Theme.space.m
                        spacing: Theme.space.s
                        AppIcon {
                            Layout.alignment: Qt.AlignTop
                            icon: Icon.Error
                            size: 20
                            color: Theme.onErrorContainer
                        }
                        AppText {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            text: modelData
                            textStyle: Theme.bodySmall
                            color: Theme.onErrorContainer
                        }
                    }
                }
            }
        }
    }
}
