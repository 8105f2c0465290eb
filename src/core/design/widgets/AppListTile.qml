import QtQuick
import QtQuick.Layouts
import Tavrin

// One entry of a list that leads somewhere: a card with a leading icon, a title, an optional
// second line and a chevron towards the end edge. The whole card is the button; its accessible name
// is the title.
//
//   AppListTile { icon: Icon.Warehouse; title: L.settingsWarehousesTile; onTapped: ... }
AppCard {
    id: tile
    property string title
    property string subtitle
    property int icon: 0
    // Flipped in right-to-left text (a glyph with a direction).
    property bool iconMirrored: false

    padding: 0
    tappable: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: subtitle

    RowLayout {
        width: parent.width
        spacing: Theme.space.l
        AppIcon {
            Layout.leftMargin: Theme.space.l
            icon: tile.icon
            mirrored: tile.iconMirrored
            size: 24
            color: Theme.onSurfaceVariant
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.m
            Layout.bottomMargin: Theme.space.m
            spacing: Theme.space.xxs
            AppText {
                Layout.fillWidth: true
                text: tile.title
                textStyle: Theme.bodyLarge
                color: Theme.onSurface
                Accessible.ignored: true
            }
            AppText {
                Layout.fillWidth: true
                visible: tile.subtitle.length > 0
                text: tile.subtitle
                textStyle: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                Accessible.ignored: true
            }
        }
        AppIcon {
            Layout.rightMargin: Theme.space.l
            icon: Icon.ChevronRight
            mirrored: true
            size: 24
            color: Theme.onSurfaceVariant
        }
    }
}
