import QtQuick
import QtTest
import Tavrin

// A menu entry's label follows the text scale and is drawn as the type scale is, chosen or not.
TestCase {
    name: "SidebarEntry"
    width: 300
    height: 100
    visible: true
    when: windowShown

    Component { id: entry; SidebarEntryTile { width: 260; label: "Enquiry pipeline"; icon: Icon.Home } }

    function labelOf(tile) {
        let result = null
        function walk(item) {
            if (result)
                return
            if (item.text === "Enquiry pipeline")
                result = item
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(tile)
        return result
    }

    function cleanup() { Theme.textScale = 1.0 }

    function test_labelFollowsTextScale_data() {
        return [{ tag: "not chosen", selected: false }, { tag: "chosen", selected: true }]
    }
    function test_labelFollowsTextScale(data) {
        const tile = createTemporaryObject(entry, this, { selected: data.selected })
        const label = labelOf(tile)
        verify(label)
        const base = label.font.pixelSize
        Theme.textScale = 1.5
        verify(label.font.pixelSize > base, "the label stays at " + label.font.pixelSize + " px")
        compare(label.font.weight, data.selected ? Font.DemiBold : Theme.bodyMedium.font.weight)
        // Drawn as the type scale is, unhinted.
        compare(label.font.hintingPreference, Theme.bodyMedium.font.hintingPreference)
    }
}
