import QtQuick

// An AppIcon flipped about its middle, for right-to-left text.
Scale {
    required property Item owner
    origin.x: owner.width / 2
    xScale: -1
}
