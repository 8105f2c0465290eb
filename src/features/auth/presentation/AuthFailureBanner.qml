import QtQuick
import Tavrin

// The failure area of the signed-out forms: nothing without a text; with one, the kit's error box
// that enters afresh for every new text. Height changes glide over 200 ms.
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

                InlineErrorBox {
                    id: box
                    objectName: "failureBanner"
                    width: parent.width
                    message: modelData
                }
            }
        }
    }
}
