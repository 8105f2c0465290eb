import QtQuick
import Tavrin

// The brand mark (layout 0, 452 x 591) or lockup (layout 1, 649 x 193) in one colour, sized by height
// or by width.
Item {
    id: logo
    property int layout: 0
    property real logoHeight: 0
    property real logoWidth: 0
    property color tint: "white"
    readonly property real aspect: layout === 0 ? 452 / 591 : 649 / 193

    width: logoWidth > 0 ? logoWidth : logoHeight * aspect
    height: logoHeight > 0 ? logoHeight : logoWidth / aspect

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "transparent"
        border.color: logo.tint
        border.width: 2
    }
}
