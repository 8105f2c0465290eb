import QtQuick
import Tavrin

// A chip of a filter row that can be chosen (the kit's StatusChip only shows). A click, Enter or
// Space emits `clicked`; the owner decides `selected`, so a chip of a one-choice row never has to
// unselect itself. Heard as a checkable button, checked while selected.
//
// With `toggles` set, the same activation also emits `toggled` with the state the chip asks for (a
// selected chip asks to be off), for rows whose chips turn off on a second tap. The chip still never
// sets `selected` itself: a binding to the owner's state would break, and an owner may refuse (an
// "All" chip stays on). `icon` (an `Icon.*` glyph, 0 = none) leads the label; the check mark takes
// its place while selected.
//
//   Repeater {
//       model: centre.chips
//       SelectableChip { required property string label; required property bool selected
//                        text: label; selected: selected; onClicked: centre.selectFilter(status) }
//   }
//   SelectableChip { text: L.boards; icon: Icon.Layers; toggles: true; selected: vm.boardsOn
//                    onToggled: checked => vm.setBoards(checked) }
Rectangle {
    id: root
    property string text
    property bool selected: false
    property int icon: 0
    property bool toggles: false
    signal clicked()
    signal toggled(bool checked)

    function activate() {
        const wasSelected = selected
        clicked()
        if (toggles)
            toggled(!wasSelected)
    }

    implicitWidth: row.implicitWidth + 2 * Theme.space.m
    implicitHeight: Math.max(32, row.implicitHeight + 2 * Theme.space.xs)
    radius: Theme.space.s
    color: selected ? Theme.secondaryContainer : "transparent"
    border.width: selected ? 0 : 1
    border.color: Theme.outline
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: true
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: root.activate()
    Accessible.onToggleAction: root.activate()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            root.activate()
        }
    }

    FocusRing {
        shown: root.activeFocus
        shapeRadius: root.radius
    }
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: Theme.onSurface
        opacity: tap.pressed ? 0.10 : hover.hovered ? 0.04 : 0
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler {
        id: tap
        onTapped: root.activate()
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.space.xs
        AppIcon {
            objectName: "selectableChipCheck"
            visible: root.selected
            anchors.verticalCenter: parent.verticalCenter
            icon: Icon.Check
            size: 18
            color: Theme.onSecondaryContainer
        }
        AppIcon {
            objectName: "selectableChipIcon"
            visible: root.icon !== 0 && !root.selected
            anchors.verticalCenter: parent.verticalCenter
            icon: root.icon
            size: 18
            color: Theme.onSurfaceVariant
        }
        AppText {
            objectName: "selectableChipLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textStyle: Theme.labelLarge
            color: root.selected ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
            wrapMode: Text.NoWrap
            Accessible.ignored: true
        }
    }
}
