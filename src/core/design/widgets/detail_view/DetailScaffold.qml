import QtQuick
import QtQuick.Controls
import Tavrin

// The page of one server record: an app bar without actions (the back button where the page can go
// back; a title only when the page gives one), and the body by the state of the read: placeholder
// rows while it loads, the error view with "Try again" when it failed, else the page built by
// `builder` for the record. Pulling the body down reads the record again; with `refreshShortcut`,
// F5 and Ctrl+R do too. A page whose data must stay through a failed reload sets `keepsShownData`
// and tells of the failure itself; `framed: false` leaves out the app bar (a pane beside a list).
//   DetailScaffold { value: vm.state; record: vm.record; refreshAction: () => vm.refresh()
//                    builder: Component { Column { property var record; DetailHeader {...} ... } } }
AppScreen {
    id: root
    // The read's state: loading, hasValue, hasError, error, errorKind (an AsyncState).
    property var value: null
    // The record handed to the built page's `record` property.
    property var record: null
    property Component builder: null
    // Reads the record again ("Try again", pull down).
    property var refreshAction: null
    // Data once shown stays through a failed reload; only a read that never gave data shows the error.
    property bool keepsShownData: false
    // F5 and Ctrl+R read again while the page shows.
    property bool refreshShortcut: false

    readonly property string state_: !value ? "loading"
                                    : value.hasError && !(keepsShownData && value.hasValue) ? "error"
                                    : value.hasValue ? "data" : "loading"
    readonly property bool refreshing: value !== null && value.loading === true && value.hasValue === true

    objectName: "detailScaffold"
    title: ""

    function refresh() {
        if (typeof refreshAction !== "function")
            return
        try {
            refreshAction()
        } catch (e) {
            console.warn("detail refresh failed:", e)
        }
    }

    Shortcut {
        sequences: [StandardKey.Refresh, "Ctrl+R"]
        enabled: root.refreshShortcut && root.visible
        onActivated: root.refresh()
    }

    Item {
        anchors.fill: parent

        Flickable {
            id: scroller
            objectName: "detailBody"
            anchors.fill: parent
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragAndOvershootBounds
            contentWidth: width
            contentHeight: Math.max(height, body.height)
            clip: true
            readonly property real pulled: -verticalOvershoot
            onDraggingChanged: if (!dragging && pulled > pull.threshold) root.refresh()

            ReadableWidth {
                id: body
                width: scroller.width
                height: root.state_ === "data" ? page.implicitHeight + 32 : scroller.height

                ListSkeleton {
                    objectName: "detailSkeleton"
                    anchors.fill: parent
                    visible: root.state_ === "loading"
                    count: 4
                    rowHeight: 88
                }
                ErrorView {
                    objectName: "detailError"
                    anchors.fill: parent
                    visible: root.state_ === "error"
                    errorKind: root.value && root.value.hasError ? root.value.errorKind : ""
                    error: root.value && root.value.hasError ? root.value.error : ""
                    retryAction: function() { root.refresh() }
                }
                Loader {
                    id: page
                    objectName: "detailPage"
                    x: 16
                    y: 16
                    width: parent.width - 32
                    active: root.state_ === "data" && root.builder !== null
                    sourceComponent: root.builder
                    onLoaded: {
                        item.width = Qt.binding(function() { return page.width })
                        if ("record" in item)
                            item.record = Qt.binding(function() { return root.record })
                    }
                }
            }
        }

        // Tab to a control below the fold scrolls it into view.
        FocusInView { flickable: scroller; margin: Theme.space.l }

        // The pull indicator: a ring (stroke 2.5) that follows the pull and turns while reading.
        Item {
            id: pull
            objectName: "detailPullIndicator"
            readonly property real threshold: 72
            anchors.horizontalCenter: parent.horizontalCenter
            y: root.refreshing ? 16 : Math.min(scroller.pulled, threshold) - 40
            width: 40
            height: 40
            visible: scroller.pulled > 4 || root.refreshing
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: Theme.surfaceContainerHigh
            }
            Canvas {
                id: ring
                anchors.centerIn: parent
                width: 24
                height: 24
                readonly property real sweep: root.refreshing ? 0.75 : Math.min(1, scroller.pulled / pull.threshold) * 0.8
                readonly property color stroke: Theme.primary
                onSweepChanged: requestPaint()
                onStrokeChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.lineWidth = 2.5
                    ctx.strokeStyle = stroke
                    ctx.beginPath()
                    ctx.arc(12, 12, 9, -Math.PI / 2, -Math.PI / 2 + sweep * 2 * Math.PI)
                    ctx.stroke()
                }
                RotationAnimation on rotation {
                    running: root.refreshing && !Motion.reducedMotion && pull.visible
                    from: 0
                    to: 360
                    duration: 1000
                    loops: Animation.Infinite
                }
            }
        }
    }
}
