import QtQuick
import QtQuick.Controls
import Tavrin

// A drop-down form field: the kit's field frame with the chosen item's text (cut with an ellipsis)
// and an arrow; the list opens below it. `model` rows carry `textRole` and `valueRole`; the field
// reports a choice through `activated(index)` and shows `currentIndex`, which the caller binds.
// `label` names it for screen readers; the chosen text is its value.
//
//   AppDropdownField { label: L.x; leadingGlyph: Icon.PersonSearch; model: vm.rows; textRole: "label";
//                      valueRole: "value"; currentIndex: vm.index; onActivated: (i) => vm.choose(valueAt(i)) }
ComboBox {
    id: root
    property string label: ""
    property int leadingGlyph: 0

    implicitHeight: 48
    leftPadding: Theme.fieldPaddingX + (leadingGlyph !== 0 ? 32 : 0)
    rightPadding: 40
    topInset: 0
    bottomInset: 0
    font: Theme.bodyLarge.font

    Accessible.role: Accessible.ComboBox
    Accessible.name: label
    Accessible.description: displayText

    contentItem: AppText {
        text: root.displayText
        textStyle: Theme.bodyLarge
        color: root.enabled ? Theme.onSurface : Theme.alpha(Theme.onSurface, 0.38)
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        Accessible.ignored: true
    }

    indicator: AppIcon {
        x: root.width - width - 12
        y: (root.height - height) / 2
        icon: Icon.ArrowDropDown
        size: 24
        color: Theme.onSurfaceVariant
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 48
        radius: Theme.fieldRadius
        color: Theme.fieldFill
        border.width: root.activeFocus ? Theme.fieldFocusedBorderWidth : Theme.fieldBorderWidth
        border.color: root.activeFocus ? Theme.primary : Theme.fieldBorder
        AppIcon {
            visible: root.leadingGlyph !== 0
            icon: root.leadingGlyph
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.onSurfaceVariant
        }
    }

    delegate: ItemDelegate {
        id: option
        required property int index
        required property var model
        width: ListView.view ? ListView.view.width : root.width
        implicitHeight: 48
        highlighted: root.highlightedIndex === index
        text: model[root.textRole]
        Accessible.role: Accessible.ListItem
        Accessible.name: text
        contentItem: AppText {
            text: option.text
            textStyle: Theme.bodyLarge
            color: Theme.onSurface
            elide: Text.ElideRight
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
        background: Rectangle {
            color: option.highlighted ? Theme.alpha(Theme.onSurface, 0.08) : "transparent"
        }
    }

    popup: Popup {
        y: root.height + 4
        width: root.width
        implicitHeight: Math.min(contentItem.implicitHeight + 16, 320)
        padding: 0
        topPadding: 8
        bottomPadding: 8
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            Accessible.role: Accessible.List
            ScrollIndicator.vertical: ScrollIndicator {}
        }
        background: Rectangle {
            radius: 8
            color: Theme.surfaceContainer
            border.width: 1
            border.color: Theme.outlineVariant
        }
    }
}
