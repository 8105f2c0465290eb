import QtQuick
import QtQuick.Controls
import Tavrin

// The buttons of the kit: "filled" (default), "tonal", "outlined" and "text".
Button {
    id: root
    property string variant: "filled"
    // Optional leading glyph (code point); 0 for none.
    property int iconGlyph: 0
    property int iconSize: 18
    // Shows the busy dots in place of the label while work runs.
    property bool busy: false
    // Destructive actions (sign out, delete): the error colour in place of the primary one.
    property bool destructive: false

    // The label's colour; a button on another surface (a notice) gives its own.
    property color contentColor: _fg
    readonly property color _fg: {
        if (!enabled)
            return Theme.alpha(Theme.onSurface, 0.38)
        switch (variant) {
        case "filled": return destructive ? Theme.onError : Theme.onPrimary
        case "tonal": return Theme.onSecondaryContainer
        default: return destructive ? Theme.error : Theme.primary
        }
    }
    readonly property color _bg: {
        if (variant === "filled")
            return enabled ? (destructive ? Theme.error : Theme.primary) : Theme.alpha(Theme.onSurface, 0.12)
        if (variant === "tonal")
            return enabled ? Theme.secondaryContainer : Theme.alpha(Theme.onSurface, 0.12)
        return "transparent"
    }

    implicitHeight: Math.max(Theme.buttonMinHeight, implicitContentHeight + 2 * Theme.space.s)
    implicitWidth: Math.max(variant === "text" ? 48 : 64, implicitContentWidth + leftPadding + rightPadding)
    leftPadding: variant === "text" ? 12 : Theme.buttonPaddingX
    rightPadding: variant === "text" ? 12 : Theme.buttonPaddingX
    topPadding: 0
    bottomPadding: 0
    // The base style draws its buttons 12 short of their height; ours are 48 high as drawn.
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    hoverEnabled: true

    Accessible.role: Accessible.Button
    // Enter acts like Space, as on every other kind of control here.
    Keys.onReturnPressed: event => { event.accepted = true; root._activate() }
    Keys.onEnterPressed: event => { event.accepted = true; root._activate() }
    function _activate() {
        if (!enabled)
            return
        if (checkable)
            toggle()
        clicked()
    }
    Accessible.name: text

    contentItem: Item {
        // From the label's natural width, not its shown one, so the size never feeds back into itself.
        implicitWidth: (root.iconGlyph !== 0 ? root.iconSize + row.spacing : 0) + label.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            visible: !root.busy
            AppIcon {
                visible: root.iconGlyph !== 0
                icon: root.iconGlyph
                size: root.iconSize
                color: root.contentColor
                anchors.verticalCenter: parent.verticalCenter
            }
            AppText {
                id: label
                // Narrower than its words (a long translation on a phone-wide window), the label wraps.
                width: Math.min(implicitWidth, root.availableWidth - (root.iconGlyph !== 0 ? root.iconSize + row.spacing : 0))
                text: root.text
                textStyle: Theme.labelLarge
                color: root.contentColor
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 2
                wrapMode: Text.Wrap
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
        }
        // Made when first busy: most buttons never are, and the dots are a handful of items each.
        Loader {
            anchors.centerIn: parent
            active: root.busy
            visible: root.busy
            sourceComponent: AppBusyIndicator { color: root.contentColor }
        }
    }

    background: Rectangle {
        implicitHeight: Theme.buttonMinHeight
        radius: Theme.buttonRadius
        color: root._bg
        border.width: root.variant === "outlined" ? 1 : 0
        border.color: root.enabled ? Theme.outline : Theme.alpha(Theme.onSurface, 0.12)
        // State layer: hover 8 %, press 12 % of the content colour.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.contentColor
            opacity: !root.enabled ? 0 : root.down ? 0.12 : root.hovered || root.visualFocus ? 0.08 : 0
            Behavior on opacity { NumberAnimation { duration: (Motion.reducedMotion ? 0 : 100) } }
        }
        FocusRing { shown: root.visualFocus; shapeRadius: Theme.buttonRadius }
    }
}
