import QtQuick
import QtQuick.Layouts
import Tavrin

// How much of the user's open work is overdue: a thin bar in the danger colour and the counts in
// words. The caller shows it only when there is a fraction to draw.
ColumnLayout {
    id: bar
    property real fraction: 0
    property int open: 0
    property int overdue: 0
    readonly property string text: L.dashboardWorkload({overdue: bar.overdue, open: bar.open})

    objectName: "workloadBar"
    spacing: Theme.space.xs
    Accessible.role: Accessible.StaticText
    Accessible.name: bar.text

    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: Theme.space.m
        implicitHeight: 2
        radius: 4
        color: Theme.alpha(Theme.status.danger, 0.12)
        Rectangle {
            id: fill
            objectName: "workloadFill"
            height: parent.height
            radius: 4
            color: Theme.status.danger
            property real shown: 0
            width: parent.width * shown
            Component.onCompleted: shown = bar.fraction
            Behavior on shown {
                NumberAnimation { duration: Motion.reducedMotion ? 0 : 420; easing.type: Easing.OutCubic }
            }
            Connections {
                target: bar
                function onFractionChanged() { fill.shown = bar.fraction }
            }
        }
    }
    AppText {
        Layout.fillWidth: true
        text: bar.text
        textStyle: Theme.labelMedium
        color: Theme.onSurfaceVariant
        Accessible.ignored: true
    }
}
