import QtQuick
import Tavrin

// An AppIcon's fill on the move: the face the fill leaves, fading out while the icon's own face fades
// in. Made by the icon the first time its fill moves on screen, and kept.
Text {
    id: face
    required property Item owner

    function run(target) {
        move.to = target
        move.restart()
    }
    function stop() { move.stop() }

    anchors.centerIn: parent
    text: String.fromCharCode(owner.icon)
    font.family: owner.filled ? Theme.iconFont : Theme.iconFontFilled
    font.pixelSize: owner.size
    color: owner.color
    opacity: owner.filled ? 1 - owner.fill : owner.fill
    visible: opacity > 0
    textFormat: Text.PlainText

    NumberAnimation {
        id: move
        target: face.owner
        property: "fill"
        duration: Motion.iconFill
        easing.type: Easing.InOutCubic
    }
}
