import QtQuick
import QtQuick.Layouts
import Tavrin

// A title row that opens and closes the content below it: a click, Enter or Space on the row asks
// for the change through `toggleRequested`, and the owner (usually a view model that remembers which
// rows are open) sets `expanded`. Screen readers hear the row as an expandable button with its state.
//
//   ExpandingTile {
//       title: model.title; subtitle: model.subtitle; expanded: model.expanded
//       onToggleRequested: centre.toggle(model.name)
//       trailing: Component { AppText { text: model.status } }
//       AppText { text: model.body }   // shown only while expanded
//   }
Item {
    id: root
    property string title
    property string subtitle
    property var titleStyle: Theme.titleSmall
    property bool expanded: false
    // Shown at the end of the title row (a status, a count); none by default.
    property Component trailing: null
    // Inside the open part, around the content.
    property real contentPadding: Theme.space.m
    default property alias content: body.data
    signal toggleRequested()

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        Item {
            id: header
            objectName: "expandingTileHeader"
            Layout.fillWidth: true
            implicitHeight: Math.max(Theme.buttonMinHeight, headerRow.implicitHeight + 2 * Theme.space.m)
            activeFocusOnTab: true
            // Heard as expandable, and as expanded or collapsed (core/design/accessible_enabled_state.h).
            readonly property bool accessibleExpandable: true
            readonly property bool accessibleExpanded: root.expanded

            Accessible.role: Accessible.Button
            Accessible.name: root.title
            Accessible.description: root.subtitle
            Accessible.focusable: true
            Accessible.onPressAction: root.toggleRequested()
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    event.accepted = true
                    root.toggleRequested()
                }
            }

            // Drawn inside the row: a card around the tile clips what lies outside it.
            FocusRing {
                shown: header.activeFocus
                shapeRadius: Theme.space.s
                gap: -4
            }
            Rectangle {
                anchors.fill: parent
                radius: Theme.space.s
                color: Theme.onSurface
                opacity: tap.pressed ? 0.10 : hover.hovered ? 0.04 : 0
            }
            HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
            // A click does not take the keyboard focus: the ring marks only where Enter acts.
            TapHandler {
                id: tap
                onTapped: root.toggleRequested()
            }

            RowLayout {
                id: headerRow
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: Theme.space.l
                anchors.rightMargin: Theme.space.s
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.space.m
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space.xxs
                    AppText {
                        objectName: "expandingTileTitle"
                        Layout.fillWidth: true
                        text: root.title
                        textStyle: root.titleStyle
                        color: Theme.onSurface
                        Accessible.ignored: true
                    }
                    AppText {
                        objectName: "expandingTileSubtitle"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: root.subtitle
                        textStyle: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                        Accessible.ignored: true
                    }
                }
                Loader {
                    Layout.alignment: Qt.AlignVCenter
                    active: root.trailing !== null
                    sourceComponent: root.trailing
                }
                AppIcon {
                    Layout.alignment: Qt.AlignVCenter
                    icon: Icon.ExpandMore
                    size: 24
                    color: Theme.onSurfaceVariant
                    rotation: root.expanded ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: Motion.reducedMotion ? 0 : 200 } }
                }
            }
        }

        Item {
            objectName: "expandingTileContent"
            Layout.fillWidth: true
            visible: root.expanded
            implicitHeight: visible ? body.childrenRect.height + 2 * root.contentPadding : 0
            Item {
                id: body
                x: root.contentPadding
                y: root.contentPadding
                width: parent.width - 2 * root.contentPadding
                height: childrenRect.height
            }
        }
    }
}
