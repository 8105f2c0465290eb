import QtQuick
import QtQuick.Controls
import Tavrin

// Modal dialog with corners of 16, centred in the window. Buttons go in `footer` (for example a
// DialogButtonBox of AppButtons) or in the content. A dialog says how wide it would like to be; the
// kit keeps it inside the window, a page margin from either edge:
//
//   AppDialog { title: L.warehousesNew; preferredWidth: 480 }
Dialog {
    id: root
    property real preferredWidth: 560

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(preferredWidth, (Overlay.overlay ? Overlay.overlay.width : preferredWidth + 2 * Theme.space.l)
                                    - 2 * Theme.space.l)
    padding: 24
    topPadding: title.length > 0 ? 16 : 24

    header: AppText {
        visible: root.title.length > 0
        text: root.title
        textStyle: Theme.titleLarge
        color: Theme.onSurface
        padding: 24
        bottomPadding: 0
        wrapMode: Text.Wrap
        width: root.width
        Accessible.role: Accessible.Heading
    }
    background: Rectangle {
        radius: Theme.dialogRadius
        color: Theme.surfaceContainerHigh
    }
    Overlay.modal: Rectangle { color: Theme.alpha(Theme.scrim, 0.32) }
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: (Motion.reducedMotion ? 0 : 150); easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.95; to: 1; duration: (Motion.reducedMotion ? 0 : 150); easing.type: Easing.OutCubic }
    }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: (Motion.reducedMotion ? 0 : 100) } }
}
