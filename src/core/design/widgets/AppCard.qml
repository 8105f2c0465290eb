import QtQuick
import Tavrin

// The card every list row and section stands on. Tappable only with `tapped` connected through
// `interactive`; selected cards are filled and outlined in the primary colour. In the light theme a
// soft shadow lifts the card and sinks while it is pressed; the dark theme draws a border instead.
AppPressable {
    id: root
    property real padding: 16
    property real horizontalPadding: padding
    property real verticalPadding: padding
    property bool selected: false
    // Set by callers that react to a tap (the card then ripples and scales while pressed).
    property bool tappable: false
    default property alias child: inner.data
    signal tapped()

    interactive: tappable
    // A card that reacts to a tap is reached with Tab and opened with Enter or Space.
    activeFocusOnTab: tappable
    Keys.onReturnPressed: if (tappable) tapped()
    Keys.onEnterPressed: if (tappable) tapped()
    Keys.onSpacePressed: if (tappable) tapped()
    Accessible.onPressAction: if (tappable) tapped()
    implicitWidth: inner.childrenRect.width + 2 * horizontalPadding
    implicitHeight: inner.childrenRect.height + 2 * verticalPadding

    readonly property bool _lift: !Theme.dark
    readonly property int _shadowDuration: Motion.reducedMotion ? 0 : 100

    Item {
        anchors.fill: parent

        // The lift: two soft layers under the card, closer while pressed.
        Rectangle {
            objectName: "cardShadowFar"
            visible: root._lift
            x: 0; width: parent.width
            y: root.pressed ? 1 : 3
            height: parent.height + (root.pressed ? 1 : 3)
            radius: Theme.cardRadius + 2
            color: root.pressed ? "#082B382A" : "#0D2B382A"
            Behavior on y { NumberAnimation { duration: root._shadowDuration; easing.type: Easing.InOutCubic } }
        }
        Rectangle {
            objectName: "cardShadowNear"
            visible: root._lift
            x: 0; width: parent.width
            y: root.pressed ? 0.5 : 1
            height: parent.height
            radius: Theme.cardRadius
            color: root.pressed ? "#0D2B382A" : "#0F2B382A"
            Behavior on y { NumberAnimation { duration: root._shadowDuration; easing.type: Easing.InOutCubic } }
        }

        Rectangle {
            id: face
            objectName: "cardFace"
            anchors.fill: parent
            radius: Theme.cardRadius
            clip: true
            color: root.selected ? Theme.surfaceContainerHighest : Theme.card
            border.width: root.selected || root.activeFocus ? 2 : Theme.cardBorderWidth
            border.color: root.selected || root.activeFocus ? Theme.primary : Theme.cardBorder

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Theme.onSurface
                opacity: !root.tappable ? 0 : root.pressed ? 0.10 : hover.hovered ? 0.04 : 0
            }
            HoverHandler { id: hover; enabled: root.tappable; cursorShape: Qt.PointingHandCursor }
            TapHandler {
                enabled: root.tappable
                onTapped: root.tapped()
            }

            Item {
                id: inner
                x: root.horizontalPadding
                y: root.verticalPadding
                width: parent.width - 2 * root.horizontalPadding
                height: parent.height - 2 * root.verticalPadding
            }
        }
    }
}
