import QtQuick
import Tavrin

// The keyboard focus mark every control shares: a 2 px ring in the primary colour drawn just outside
// the control's shape. Hover and press tints stay for the pointer; this ring is what says "Enter acts
// here". Put it inside the control (it fills its parent) and bind `shown` to the control's visual focus.
Rectangle {
    id: ring
    property bool shown: false
    // The radius of the shape it rings; the ring follows it at its own distance.
    property real shapeRadius: 12
    property real gap: 2

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -gap - border.width
    radius: shapeRadius + gap + border.width
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    visible: shown
    Accessible.ignored: true
}
