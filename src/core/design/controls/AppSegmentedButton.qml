import QtQuick
import QtQuick.Controls
import Tavrin

// Material 3 segmented button with one choice: `model` is a list of labels, `currentIndex` the choice.
// `icons` (optional) gives each segment an icon, which the check replaces while it is chosen. With
// `fitsWidth` a control narrower than its labels shares its width out equally and lets each label
// take a second line, in place of running past its own edge.
Rectangle {
    id: root
    property var model: []
    property var icons: []
    property int currentIndex: 0
    property bool fitsWidth: false
    signal activated(int index)

    // Too narrow for the labels on one line: equal segments, no icons, labels on up to two lines.
    readonly property bool squeezed: fitsWidth && width > 0 && width < naturalWidth - 0.5
    readonly property real tallestLabel: {
        let tallest = 0
        for (let i = 0; i < segmentRepeater.count; ++i) {
            const segment = segmentRepeater.itemAt(i)
            if (segment)
                tallest = Math.max(tallest, segment.labelHeight)
        }
        return tallest
    }

    // The natural widths come from the labels alone, never from the width a layout gives, so a
    // layout that stretches the control cannot feed its own width back into it.
    readonly property real naturalWidth: {
        let total = 0
        for (let i = 0; i < segmentRepeater.count; ++i) {
            const segment = segmentRepeater.itemAt(i)
            if (segment)
                total += segment.implicitWidth
        }
        return total
    }
    readonly property real widestSegment: {
        let widest = 0
        for (let i = 0; i < segmentRepeater.count; ++i) {
            const segment = segmentRepeater.itemAt(i)
            if (segment)
                widest = Math.max(widest, segment.implicitWidth)
        }
        return widest
    }

    implicitHeight: squeezed ? Math.max(40, tallestLabel + 12) : 40
    implicitWidth: naturalWidth
    radius: height / 2
    color: "transparent"
    Accessible.role: Accessible.Grouping

    Row {
        id: segments
        anchors.fill: parent
        Repeater {
            id: segmentRepeater
            model: root.model
            AbstractButton {
                id: segment
                required property int index
                required property var modelData
                readonly property bool selected: index === root.currentIndex
                readonly property int glyph: root.icons && root.icons.length > index ? root.icons[index] : 0
                readonly property bool hasIcon: selected || glyph !== 0
                readonly property bool showsIcon: hasIcon && !root.squeezed
                readonly property real labelHeight: label.implicitHeight
                // Equal segments when they all fit; otherwise each keeps its label and the spare
                // width is shared out.
                width: {
                    const count = Math.max(1, segmentRepeater.count)
                    if (root.squeezed || root.width >= root.widestSegment * count)
                        return root.width / count
                    return implicitWidth + Math.max(0, root.width - root.naturalWidth) / count
                }
                height: root.height
                // From the label's one-line width, never from the width it is given.
                implicitWidth: labelMetrics.advanceWidth + 2 + (hasIcon ? 26 : 0) + 48
                TextMetrics {
                    id: labelMetrics
                    font: Theme.labelLarge.font
                    text: String(segment.modelData)
                }
                hoverEnabled: true
                checkable: true
                checked: selected
                Accessible.role: Accessible.RadioButton
                Accessible.name: String(modelData)
                Accessible.checked: selected
                onClicked: {
                    root.currentIndex = index
                    root.activated(index)
                }

                // The outer segments follow the rounded ends; the inner ones are square.
                background: Item {
                    SegmentShape {
                        color: segment.selected ? Theme.secondaryContainer : "transparent"
                        first: segment.index === 0
                        last: segment.index === segmentRepeater.count - 1
                    }
                    SegmentShape {
                        color: Theme.onSurface
                        opacity: segment.down ? 0.12 : segment.hovered || segment.visualFocus ? 0.08 : 0
                        first: segment.index === 0
                        last: segment.index === segmentRepeater.count - 1
                    }
                    FocusRing { shown: segment.visualFocus; shapeRadius: 4; gap: -3 }
                    Rectangle {
                        visible: segment.index > 0
                        width: 1
                        height: parent.height
                        color: Theme.outline
                    }
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        AppIcon {
                            visible: segment.showsIcon
                            icon: segment.selected ? Icon.Check : segment.glyph
                            size: 18
                            color: segment.selected ? Theme.onSecondaryContainer : Theme.onSurface
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        AppText {
                            id: label
                            width: root.squeezed ? segment.width - 16 : implicitWidth
                            horizontalAlignment: Text.AlignHCenter
                            text: String(segment.modelData)
                            textStyle: Theme.labelLarge
                            color: segment.selected ? Theme.onSecondaryContainer : Theme.onSurface
                            maximumLineCount: root.squeezed ? 2 : 1
                            wrapMode: root.squeezed ? Text.Wrap : Text.NoWrap
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }

    // Drawn over the segments so their fills never hide it.
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.width: 1
        border.color: Theme.outline
    }

    component SegmentShape: Item {
        id: shape
        property color color
        property bool first
        property bool last
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            radius: shape.first || shape.last ? height / 2 : 0
            color: shape.color
        }
        // Squares off the inner side of an outer segment.
        Rectangle {
            visible: shape.first !== shape.last
            width: parent.width / 2
            height: parent.height
            x: shape.first ? parent.width / 2 : 0
            color: shape.color
        }
    }
}
