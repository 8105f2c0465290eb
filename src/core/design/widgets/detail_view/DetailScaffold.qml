import QtQuick
import QtQuick.Controls
import Tavrin

// The page of one server record, a DetailPane over the record's read: an app bar without actions
// (the back button where the page can go back; a title only when the page gives one), and the body
// by the state of the read: placeholder rows while it loads, the error view with "Try again" when
// it failed, else the page built by `builder` for the record. Pulling the body down reads the record
// again; with `refreshShortcut`, F5 and Ctrl+R do too. A page whose data must stay through a failed
// reload sets `keepsShownData` and tells of the failure itself; `framed: false` leaves out the app
// bar (a pane beside a list).
//   DetailScaffold { value: vm.state; record: vm.record; refreshAction: () => vm.refresh()
//                    builder: Component { Column { property var record; DetailHeader {...} ... } } }
DetailPane {
    id: root
    // The read's state: loading, hasValue, hasError, error, errorKind (an AsyncState).
    property var value: null
    // The record handed to the built page's `record` property.
    property var record: null
    property Component builder: null
    // Data once shown stays through a failed reload; only a read that never gave data shows the error.
    property bool keepsShownData: false

    KitRules { id: rules }

    objectName: "detailScaffold"
    framed: true
    refreshShortcut: false
    phase: rules.recordPhase(!!value && value.hasValue === true, !!value && value.hasError === true, keepsShownData)
    state: value && value.hasError ? value : null
    refreshing: value !== null && value.loading === true && value.hasValue === true
    // The ring below follows whichever body shows.
    pullTarget: null

    // Each state's body is a scroller of its own, so that it can be pulled to read again.
    loading: Flickable {
        objectName: "detailLoadingBody"
        anchors.fill: parent
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds
        contentWidth: width
        contentHeight: height
        clip: true
        ReadableWidth {
            width: parent.width
            height: parent.height
            ListSkeleton {
                objectName: "detailSkeleton"
                anchors.fill: parent
                count: 4
                rowHeight: 88
            }
        }
    }

    error: Flickable {
        objectName: "detailErrorBody"
        anchors.fill: parent
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds
        contentWidth: width
        contentHeight: height
        clip: true
        ReadableWidth {
            width: parent.width
            height: parent.height
            ErrorView {
                objectName: "detailError"
                anchors.fill: parent
                errorKind: root.state ? root.state.errorKind : ""
                error: root.state ? root.state.error : ""
                retryAction: function() { root.refresh() }
            }
        }
    }

    content: Flickable {
        id: scroller
        objectName: "detailBody"
        anchors.fill: parent
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds
        contentWidth: width
        contentHeight: Math.max(height, body.height)
        clip: true

        ReadableWidth {
            id: body
            width: scroller.width
            height: page.implicitHeight + 32

            Loader {
                id: page
                objectName: "detailPage"
                x: 16
                y: 16
                width: parent.width - 32
                // Built once its body shows, not a moment before: a page made while hidden lays out
                // as if its rows had no buttons. Kept while the pane is out of sight.
                active: root.phase === "content" && root.builder !== null && (scroller.visible || item !== null)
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

    // The body the ring follows and a release past the threshold reads again.
    readonly property Flickable _pulledBody: root.shown
    readonly property real _pulled: _pulledBody ? -_pulledBody.verticalOvershoot : 0
    Connections {
        target: root._pulledBody
        function onDraggingChanged() {
            if (!root._pulledBody.dragging && root._pulled > pull.threshold)
                root.refresh()
        }
    }

    // The pull indicator: a ring (stroke 2.5) that follows the pull and turns while reading.
    Item {
        id: pull
        objectName: "detailPullIndicator"
        readonly property real threshold: 72
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.refreshing ? 16 : Math.min(root._pulled, threshold) - 40
        width: 40
        height: 40
        visible: root._pulled > 4 || root.refreshing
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
            readonly property real sweep: root.refreshing ? 0.75 : Math.min(1, root._pulled / pull.threshold) * 0.8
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
