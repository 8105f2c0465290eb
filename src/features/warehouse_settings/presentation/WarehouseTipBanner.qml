import QtQuick
import QtQuick.Layouts
import Tavrin

// The warehouses page's standing tip: how a warehouse's name in documents is changed.
Rectangle {
    objectName: "warehousesTipBanner"
    implicitHeight: tipRow.implicitHeight + 2 * Theme.space.m
    radius: Theme.space.m
    color: "transparent"
    border.width: 1
    border.color: Theme.outlineVariant
    RowLayout {
        id: tipRow
        x: Theme.space.m
        y: Theme.space.m
        width: parent.width - 2 * Theme.space.m
        spacing: Theme.space.m
        AppIcon {
            Layout.alignment: Qt.AlignTop
            icon: Icon.Info
            size: 20
            color: Theme.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space.xs
            AppText {
                Layout.fillWidth: true
                text: L.warehousesTipTitle
                textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
                color: Theme.onSurface
            }
            AppText {
                Layout.fillWidth: true
                text: L.warehousesTipText
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
            }
        }
    }
}
