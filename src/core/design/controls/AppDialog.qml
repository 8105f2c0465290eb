import QtQuick
import QtQuick.Controls
import Tavrin

// Modal dialog with corners of 16. Buttons go in `footer` (for example a DialogButtonBox of AppButtons)
// or in the content.
Dialog {
    id: root
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(560, (parent ? parent.width : 560) - 48)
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
