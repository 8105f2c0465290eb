import QtQuick
import Tavrin

// The head of a detail page: the record's title (flying in from the list card with the same
// `heroId`), an optional subtitle and an optional status chip.
Column {
    id: root
    property string title
    property string subtitle
    property string statusLabel
    property var statusIntent: null
    // Routes.heroTag of the record's id: the tag of the list card that opened the page.
    required property string heroId

    KitRules { id: rules }
    readonly property bool hasChip: rules.showsStatusChip(statusLabel, statusIntent)

    objectName: "detailHeader"
    spacing: 0
    bottomPadding: 24

    HeroTitle {
        objectName: "detailHeaderTitle"
        width: root.width
        tag: root.heroId
        text: root.title
        textStyle: Theme.headlineMedium
        color: Theme.onSurface
        Accessible.role: Accessible.Heading
    }
    Item { width: 1; height: 4; visible: root.subtitle.length > 0 }
    AppText {
        objectName: "detailHeaderSubtitle"
        width: root.width
        visible: root.subtitle.length > 0
        text: root.subtitle
        textStyle: Theme.bodyMedium
        color: Theme.onSurfaceVariant
    }
    Item { width: 1; height: 12; visible: root.hasChip }
    StatusChip {
        objectName: "detailHeaderChip"
        visible: root.hasChip
        label: root.statusLabel
        intent: root.statusIntent === null || root.statusIntent === undefined ? "neutral" : root.statusIntent
    }
}
