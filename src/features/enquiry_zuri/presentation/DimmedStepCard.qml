import QtQuick
import QtQuick.Layouts
import Tavrin

// A step that cannot be taken yet: its icon and its numbered title, dimmed.
AppCard {
    id: card
    property int icon: 0
    property string title
    opacity: 0.4

    RowLayout {
        width: parent.width
        spacing: Theme.space.m
        AppIcon {
            icon: card.icon
            size: 24
            color: Theme.onSurfaceVariant
        }
        AppText {
            Layout.fillWidth: true
            text: card.title
            textStyle: Theme.titleSmall
            color: Theme.onSurface
        }
    }
}
