import QtQuick
import QtQuick.Layouts
import Tavrin

// What a user the server does not let manage staff sees above the list: only the owner invites,
// moves and revokes.
Rectangle {
    objectName: "teamOwnerOnlyBanner"
    implicitHeight: bannerRow.implicitHeight + 2 * Theme.space.m
    radius: Theme.space.m
    color: Theme.surfaceContainerHigh
    border.width: 1
    border.color: Theme.outlineVariant
    RowLayout {
        id: bannerRow
        x: Theme.space.m
        y: Theme.space.m
        width: parent.width - 2 * Theme.space.m
        spacing: Theme.space.m
        AppIcon {
            Layout.alignment: Qt.AlignTop
            icon: Icon.Lock
            size: 20
            color: Theme.onSurfaceVariant
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space.xs
            AppText {
                Layout.fillWidth: true
                text: L.teamOwnerOnlyTitle
                textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
                color: Theme.onSurface
            }
            AppText {
                Layout.fillWidth: true
                text: L.teamOwnerOnlyMessage
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
            }
        }
    }
}
