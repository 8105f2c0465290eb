import QtQuick
import Tavrin

// The filter chips of a list (a ListViewModel's `chips`) on the kit's ChipRow, which scrolls
// sideways when the chips do not fit: a tap hands the chip's key and the state it asks for to
// `toggleChip`, and the view model decides what is selected. A group's first chip stands further
// off (12 before it, 8 within a group). `ListTab` places one by itself; a screen with a bar of its
// own places it there:
//   ListChipRow { width: bar.width; viewModel: materials; Accessible.name: L.materialsFilters }
ChipRow {
    id: root
    // A ListViewModel (MaterialsViewModel, HardwareViewModel).
    property var viewModel: null

    spacing: Theme.space.s

    Repeater {
        model: root.viewModel ? root.viewModel.chips : null
        delegate: Item {
            id: slot
            // The row's `selected` would collide with the chip's own property.
            required property var model
            readonly property real gap: slot.model.groupStart ? Theme.space.xs : 0
            width: chip.width + gap
            height: chip.height
            SelectableChip {
                id: chip
                x: slot.gap
                objectName: slot.model.key
                text: slot.model.label
                icon: slot.model.icon
                selected: slot.model.selected
                toggles: true
                onToggled: (checked) => root.viewModel.toggleChip(slot.model.key, checked)
            }
        }
    }
}
