import QtQuick
import Tavrin

// A row of chips on one line that scrolls sideways when it is wider than its place: dragged, turned
// with the mouse wheel (a vertical wheel scrolls it along, as a mouse has no other), or moved by the
// keyboard focus, which brings the focused chip into view. Where the row is cut, a fade at that edge
// shows that more lies beyond. A row that fits leaves the wheel to the page around it.
//
//   ChipRow { width: parent.width; Accessible.name: L.materialsFilters
//             Repeater { model: vm.chips; SelectableChip { ... } } }
Item {
    id: root
    // The chips (or groups of them, each a Row of its own), laid out in one line.
    default property alias chips: strip.data
    property alias spacing: strip.spacing
    // Space before the first chip and after the last one (the page's margin).
    property real edgeMargin: 16
    property real topPadding: 4
    property real bottomPadding: 4
    // The colour the row stands on, which the fades at its cut edges blend into.
    property color fadeColor: Theme.background
    // Pixels the row moves for one notch of the wheel.
    property real wheelStep: 60
    // The scrolling part, for tests: `contentX` and `contentWidth`.
    readonly property alias flickable: view
    readonly property bool overflows: view.contentWidth > view.width + 0.5
    // The one item of the window that holds the keyboard focus.
    readonly property Item focusedItem: Window.activeFocusItem

    // Scrolls the row so that `item` (a chip, or anything inside the row) shows whole.
    function reveal(item) {
        const left = item.mapToItem(strip, 0, 0).x + root.edgeMargin
        const right = left + item.width
        if (left - root.edgeMargin < view.contentX)
            view.contentX = Math.max(0, left - root.edgeMargin)
        else if (right + root.edgeMargin > view.contentX + view.width)
            view.contentX = Math.min(view.contentWidth - view.width, right + root.edgeMargin - view.width)
    }

    function _inRow(item) {
        for (let p = item; p; p = p.parent) {
            if (p === strip)
                return true
        }
        return false
    }

    implicitWidth: strip.width + 2 * edgeMargin
    implicitHeight: strip.height + topPadding + bottomPadding
    Accessible.role: Accessible.List

    // A chip reached with Tab beyond a cut edge is brought into view.
    onFocusedItemChanged: if (focusedItem && _inRow(focusedItem)) reveal(focusedItem)

    Flickable {
        id: view
        objectName: "chipRowView"
        anchors.fill: parent
        contentWidth: strip.width + 2 * root.edgeMargin
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Chips that go away (a group that hides) must not leave the row scrolled past its end.
        onContentWidthChanged: returnToBounds()
        onWidthChanged: returnToBounds()

        Row {
            id: strip
            x: root.edgeMargin
            y: root.topPadding
            spacing: 8
        }

        // A mouse wheel only turns vertically: along an overflowing row, it scrolls the row. A
        // touchpad's sideways swipe is the Flickable's own.
        WheelHandler {
            enabled: root.overflows
            orientation: Qt.Vertical
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: (event) => {
                const delta = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * root.wheelStep
                view.contentX = Math.max(0, Math.min(view.contentWidth - view.width, view.contentX - delta))
            }
        }
    }

    // The fades at a cut edge: the row goes on beyond it.
    Rectangle {
        objectName: "chipRowFadeStart"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 32
        visible: view.contentX > 0.5
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: root.fadeColor }
            GradientStop { position: 1; color: Theme.alpha(root.fadeColor, 0) }
        }
    }
    Rectangle {
        objectName: "chipRowFadeEnd"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 32
        visible: view.contentX < view.contentWidth - view.width - 0.5
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.alpha(root.fadeColor, 0) }
            GradientStop { position: 1; color: root.fadeColor }
        }
    }
}
