import QtQuick
import Tavrin

// One page of a stack. Only the top page is shown and takes input. A page that arrives on top fades
// in while it slides a quarter of its width from the end edge (pushed) or from the start edge (the
// page above it was popped); the page beneath stays visible until the arrival is over. With reduced
// motion pages change at once.
Loader {
    id: layer
    // Set by the stack.
    property bool onTop: false
    property bool beneathArrival: false
    readonly property bool arriving: arrival.running

    visible: onTop || beneathArrival
    // A page that is covered keeps its state but takes no input.
    enabled: onTop
    transform: Translate { id: shift }

    // Called by the stack once a new page stands on top of others.
    function arrivePushed() { _arrive(1) }

    property bool _made: false
    Component.onCompleted: _made = true
    onOnTopChanged: if (onTop && _made) _arrive(-1)

    function _arrive(direction) {
        const duration = Motion.pageArrival
        if (duration <= 0 || width <= 0)
            return
        const mirrored = Qt.application.layoutDirection === Qt.RightToLeft
        slideIn.from = (mirrored ? -direction : direction) * width * Motion.pageArrivalShift
        slideIn.duration = duration
        fadeIn.duration = duration
        arrival.restart()
    }

    ParallelAnimation {
        id: arrival
        NumberAnimation {
            id: slideIn
            target: shift
            property: "x"
            to: 0
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            id: fadeIn
            target: layer
            property: "opacity"
            from: 0
            to: 1
            easing.type: Easing.OutCubic
        }
        onStopped: {
            shift.x = 0
            layer.opacity = 1
        }
    }
}
