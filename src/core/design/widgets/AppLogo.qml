import QtQuick
import Tavrin

// The brand image, white artwork tinted with `color` (the scheme's primary by default).
// `size` is the height of the mark or the width of the lockup.
Item {
    id: root
    property int layout: LogoLayout.Mark
    property real size: 32
    property color color: Theme.primary

    readonly property bool _mark: layout === LogoLayout.Mark
    // Aspect ratios of the brand images (452 x 591 and 528 x 193).
    implicitWidth: _mark ? size * 0.7648054145516074 : size
    implicitHeight: _mark ? size : size / 2.7357512953367875
    width: implicitWidth
    height: implicitHeight

    Accessible.role: Accessible.Graphic
    Accessible.name: _mark ? L.logoMarkLabel : L.logoLockupLabel

    TintedImage {
        anchors.fill: parent
        source: root._mark ? ":/assets/brand/tavrin_mark.png" : ":/assets/brand/tavrin_lockup.png"
        color: root.color
    }
}
