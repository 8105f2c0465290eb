import QtQuick
import Tavrin

// A titled group of values on a card. Fields without a value are left out; a section left with
// none draws nothing at all (no heading, no card, no gap).
Column {
    id: root
    property string title
    default property alias fields: fieldColumn.data

    readonly property bool hasContent: {
        const items = fieldColumn.children
        for (let i = 0; i < items.length; ++i)
            if (items[i].present === true)
                return true
        return false
    }

    objectName: "detailSection"
    visible: hasContent
    height: hasContent ? implicitHeight : 0
    spacing: 0
    bottomPadding: hasContent ? 24 : 0

    SectionLabel {
        width: root.width
        text: root.title
    }
    AppCard {
        width: root.width
        padding: 16
        Column {
            id: fieldColumn
            width: parent.width
            spacing: 12
        }
    }
}
