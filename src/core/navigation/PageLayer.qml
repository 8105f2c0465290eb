import QtQuick
import Tavrin

// One page of a stack. Only the top page is shown and takes input. A pushed page arrives: it slides a
// quarter of its width in from the end edge and fades in, while the page beneath slides a little
// towards the start edge and fades out first, so the two never sit over each other at full strength.
// A page uncovered by a pop comes back from the start edge. With reduced motion pages change at once.
Loader {
    id: layer
    // Set by the stack.
    property bool onTop: false
    // Set by the stack: a page lies beneath this one, so its screen offers "Back" (a covered page keeps
    // its own answer while another arrives over it).
    property bool hasPageBeneath: false
    // Set by the stack for the page just beneath a pushed page that is arriving, with that page's
    // progress.
    property bool beneathArrival: false
    property real coverProgress: 0

    // 0 when the arrival starts, 1 once it is over (eased).
    property real progress: 1
    property int direction: 1
    readonly property bool arriving: arrival.running
    readonly property bool arrivingPushed: arrival.running && direction > 0

    readonly property real _shift: width * Motion.pageArrivalShift
                                   * (Application.layoutDirection === Qt.RightToLeft ? -1 : 1)

    visible: onTop || beneathArrival
    // A page that is covered keeps its state but takes no input; the top page holds the keyboard focus
    // (a Loader is a focus scope, so each page gets back the control it last had focused).
    enabled: onTop
    focus: onTop
    opacity: onTop ? Math.min(1, Math.max(0, (progress - 0.15) / 0.6))
                   : beneathArrival ? Math.max(0, 1 - coverProgress / 0.35) : 1
    transform: Translate {
        x: layer.onTop ? (1 - layer.progress) * layer.direction * layer._shift
                       : layer.beneathArrival ? -layer.coverProgress * layer._shift : 0
    }

    // Called by the stack once a new page stands on top of others.
    function arrivePushed() { _arrive(1) }

    // Called by the stack to make the page's screen. A page made beneath the shown one (the parents a
    // location builds under its page) is made just after the window's next frame, so that the frame
    // showing the top page comes sooner; at once when it shows before then.
    function show(url, properties) {
        if (onTop || visible || !Window.window) {
            setSource(url, properties)
            return
        }
        _pendingUrl = url
        _pendingProperties = properties
        _pending = true
        _window = Window.window
    }
    // The route of a page not made yet, for when it is.
    function updatePendingRoute(route) {
        if (_pending && _pendingProperties && "route" in _pendingProperties)
            _pendingProperties.route = route
    }
    property bool _pending: false
    property url _pendingUrl
    property var _pendingProperties
    property var _window: null
    function _makePending() {
        if (!_pending)
            return
        _pending = false
        _window = null
        setSource(_pendingUrl, _pendingProperties)
    }
    onVisibleChanged: if (visible) _makePending()
    Connections {
        target: layer._window
        function onFrameSwapped() {
            layer._window = null
            afterFrame.start()
        }
    }
    // Its own timer, not a queued call: that would still run after the page is gone.
    Timer {
        id: afterFrame
        interval: 0
        onTriggered: layer._makePending()
    }

    property bool _made: false
    Component.onCompleted: _made = true
    onOnTopChanged: {
        if (onTop)
            _makePending()
        if (onTop && _made)
            _arrive(-1)
    }

    function _arrive(towards) {
        const duration = Motion.pageArrival
        if (duration <= 0 || width <= 0)
            return
        direction = towards
        arrival.duration = duration
        arrival.restart()
    }

    NumberAnimation {
        id: arrival
        target: layer
        property: "progress"
        from: 0
        to: 1
        easing.type: Easing.OutCubic
        onStopped: layer.progress = 1
    }
}
