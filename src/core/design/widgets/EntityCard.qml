import QtQuick
import QtQuick.Layouts
import Tavrin

// The list card of one record: optional leading view, title (two lines at most), subtitle, a status
// chip in the header or among the metadata, and the metadata items.
AppCard {
    id: card
    property string title
    property string subtitle
    property string statusLabel
    property var statusIntent: null
    property int statusPlacement: StatusPlacement.Header
    // EntityMeta items; a model's rows may give plain {icon, text} objects in `metaData` instead.
    property list<QtObject> meta
    property var metaData: []
    readonly property var _meta: {
        const out = []
        for (let i = 0; i < meta.length; ++i)
            out.push(meta[i])
        return out.concat(metaData ? metaData : [])
    }
    property Component leading: null
    property string heroId

    KitRules { id: rules }
    readonly property bool hasChip: rules.showsStatusChip(statusLabel, statusIntent)
    readonly property bool showsMetaRow: _meta.length > 0 || (hasChip && statusPlacement === StatusPlacement.Metadata)

    padding: 16
    implicitWidth: 320

    Accessible.role: tappable ? Accessible.Button : Accessible.Grouping
    Accessible.name: title

    ColumnLayout {
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Loader {
                objectName: "entityCardLeading"
                Layout.alignment: Qt.AlignTop
                Layout.rightMargin: 12
                active: card.leading !== null
                visible: active
                sourceComponent: card.leading
            }
            // Flies into the detail header that carries the same tag.
            HeroTitle {
                id: titleText
                objectName: "entityCardTitle"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                tag: card.heroId
                text: card.title
                textStyle: Theme.titleMedium
                color: Theme.onSurface
                lineLimit: 2
            }
            StatusChip {
                objectName: "entityCardHeaderChip"
                Layout.alignment: Qt.AlignTop
                Layout.leftMargin: 8
                visible: card.hasChip && card.statusPlacement === StatusPlacement.Header
                label: card.statusLabel
                intent: card.statusIntent === null ? "neutral" : card.statusIntent
            }
        }

        AppText {
            objectName: "entityCardSubtitle"
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: card.subtitle.length > 0
            text: card.subtitle
            textStyle: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            maximumLineCount: 2
        }

        // A wrap with 16 between items and 4 between runs, items centred across their run. Flow has
        // one spacing for both directions, so it spaces by 4 and each item carries 12 more after it.
        Flow {
            id: metaRow
            objectName: "entityCardMeta"
            Layout.fillWidth: true
            Layout.topMargin: 12
            visible: card.showsMetaRow
            spacing: 4
            readonly property real itemGap: 12
            readonly property bool showsChip: card.hasChip && card.statusPlacement === StatusPlacement.Metadata
            readonly property real runHeight: Math.max(showsChip ? metaChip.implicitHeight : 0, 16)
            Item {
                visible: metaRow.showsChip
                width: metaChip.implicitWidth + metaRow.itemGap
                height: metaRow.runHeight
                StatusChip {
                    id: metaChip
                    objectName: "entityCardMetaChip"
                    anchors.verticalCenter: parent.verticalCenter
                    label: card.statusLabel
                    intent: card.statusIntent === null ? "neutral" : card.statusIntent
                }
            }
            Repeater {
                model: card._meta.length
                Item {
                    id: metaItem
                    required property int index
                    readonly property var item: card._meta[index]
                    objectName: "entityCardMetaItem" + index
                    width: metaContent.implicitWidth + metaRow.itemGap
                    height: Math.max(metaRow.runHeight, metaContent.implicitHeight)
                    Row {
                        id: metaContent
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        AppIcon {
                            icon: metaItem.item ? metaItem.item.icon : 0
                            size: 14
                            color: Theme.outline
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        AppText {
                            text: metaItem.item ? metaItem.item.text : ""
                            textStyle: Theme.labelSmall
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.NoWrap
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }
    }
}
