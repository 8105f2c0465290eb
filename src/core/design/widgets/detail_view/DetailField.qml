import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// One labelled value of a detail section. `value` undefined or null means the record has no such
// value: the field is then left out (an empty text is a value and stays). With a `tapAction` the row
// is a tap target with a chevron at its end.
Item {
    id: root
    property int icon: 0
    property string label
    property var value: undefined
    property var tapAction: null

    readonly property bool present: value !== undefined && value !== null
    readonly property bool tappable: typeof tapAction === "function"
    readonly property string valueText: present ? String(value) : ""

    objectName: "detailField"
    visible: present
    implicitWidth: 280
    implicitHeight: tappable ? tapRow.implicitHeight : plain.implicitHeight
    width: parent ? parent.width : implicitWidth
    height: implicitHeight

    InfoRow {
        id: plain
        visible: !root.tappable
        width: root.width
        icon: root.icon
        label: root.label
        value: root.valueText
    }

    ItemDelegate {
        id: tapRow
        objectName: "detailFieldTap"
        visible: root.tappable
        width: root.width
        padding: 0
        topPadding: 4
        bottomPadding: 4
        implicitHeight: tapInfo.implicitHeight + 8
        Accessible.role: Accessible.Button
        Accessible.name: root.label + ": " + root.valueText
        // The value keeps clear of the chevron: a long value wraps instead of pushing it out.
        contentItem: Item {
            implicitHeight: tapInfo.implicitHeight
            InfoRow {
                id: tapInfo
                width: parent.width - 8 - 20
                icon: root.icon
                label: root.label
                value: root.valueText
                Accessible.ignored: true
            }
            AppIcon {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon: Icon.ChevronRight
                size: 20
                color: Theme.outline
                mirrored: true
            }
        }
        background: Rectangle {
            radius: 8
            color: tapRow.down ? Theme.alpha(Theme.onSurface, 0.12)
                 : tapRow.hovered || tapRow.visualFocus ? Theme.alpha(Theme.onSurface, 0.08) : "transparent"
        }
        onClicked: {
            try {
                root.tapAction()
            } catch (e) {
                console.warn("detail field action failed:", e)
            }
        }
    }
}
