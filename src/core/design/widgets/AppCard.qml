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
    // A card that acts is a stop of the Tab chain, acts on Enter or Space and on a screen reader's press.
    activeFocusOnTab: tappable
    Keys.onPressed: event => {
        if (!tappable)
            return
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            root.tapped()
        }
    }
    Accessible.focusable: tappable
    Accessible.onPressAction: if (tappable) root.tapped()
    implicitWidth: inner.childrenRect.width + 2 * horizontalPadding
    implicitHeight: inner.childrenRect.height + 2 * verticalPadding

    readonly property bool _lift: !Theme.dark
    readonly property int _shadowDuration: Motion.reducedMotion ? 0 : 100

    Item {
        anchors.fill: parent

        // The lift: a blurred shadow (a nine-patch, so its edge stays soft at any size), closer and
        // fainter while pressed.
        BorderImage {
            objectName: "cardShadow"
            visible: root._lift
            readonly property int pad: 10
            readonly property int edge: pad + Theme.cardRadius
            x: -pad
            y: -pad + (root.pressed ? 1 : 2)
            width: parent.width + 2 * pad
            height: parent.height + 2 * pad
            source: "qrc:/assets/design/card_shadow.png"
            border { left: edge; right: edge; top: edge; bottom: edge }
            opacity: root.pressed ? 0.22 : 0.32
            Behavior on y { NumberAnimation { duration: root._shadowDuration; easing.type: Easing.InOutCubic } }
            Behavior on opacity { NumberAnimation { duration: root._shadowDuration } }
        }

        FocusRing {
            shown: root.tappable && root.activeFocus
            shapeRadius: Theme.cardRadius
        }

        Rectangle {
            id: face
            objectName: "cardFace"
            anchors.fill: parent
            radius: Theme.cardRadius
            clip: true
            color: root.selected ? Theme.surfaceContainerHighest : Theme.card
            border.width: root.selected ? 2 : Theme.cardBorderWidth
            border.color: root.selected ? Theme.primary : Theme.cardBorder

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Theme.onSurface
                opacity: !root.tappable ? 0 : root.pressed ? 0.10 : pointer.item && pointer.item.hovered ? 0.04 : 0
            }
            // The handlers exist only on a card that acts: under Qt 6.4 even switched-off handlers
            // keep a press to themselves, and a card in a swipeable row then cannot be dragged.
            Loader {
                id: pointer
                anchors.fill: parent
                active: root.tappable
                sourceComponent: Item {
                    readonly property bool hovered: hover.hovered
                    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: root.tapped() }
                }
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
