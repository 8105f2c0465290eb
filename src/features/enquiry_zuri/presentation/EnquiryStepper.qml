import QtQuick
import QtQuick.Layouts
import Tavrin

// The four steps in a row with a thin line between them: done steps show a check, the current one
// its number in bold, the others their number.
AppCard {
    id: stepper
    property var steps

    RowLayout {
        width: parent.width
        spacing: Theme.space.xs

        Repeater {
            model: stepper.steps
            delegate: RowLayout {
                id: entry
                required property int index
                required property int number
                required property string labelKey
                required property string badge
                readonly property bool done: badge === "done"
                readonly property bool current: badge === "current"
                readonly property string label: L.fmt(labelKey, {})
                Layout.fillWidth: index > 0
                spacing: Theme.space.xs

                Rectangle {
                    visible: entry.index > 0
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    // Through the middle of the step's disc.
                    Layout.topMargin: disc.height / 2
                    Layout.minimumWidth: 8
                    height: 1
                    color: Theme.outlineVariant
                }

                ColumnLayout {
                    objectName: "stepBadge" + entry.number
                    spacing: Theme.space.xs
                    Accessible.role: Accessible.StaticText
                    Accessible.name: entry.done ? L.enquiryZuriStepBadgeDone({step: entry.label})
                                     : entry.current ? L.enquiryZuriStepBadgeCurrent({step: entry.label, number: entry.number})
                                     : L.enquiryZuriStepBadgeOther({step: entry.label, number: entry.number})
                    Rectangle {
                        id: disc
                        Layout.alignment: Qt.AlignHCenter
                        width: 20
                        height: 20
                        radius: 10
                        color: entry.done ? Theme.primary : entry.current ? Theme.primaryContainer
                                                                           : Theme.surfaceContainerHighest
                        AppIcon {
                            objectName: "stepCheck"
                            anchors.centerIn: parent
                            visible: entry.done
                            icon: Icon.Check
                            size: 14
                            color: Theme.onPrimary
                        }
                        AppText {
                            objectName: "stepNumber"
                            anchors.centerIn: parent
                            visible: !entry.done
                            text: entry.number
                            textStyle: { const s = Theme.labelSmall; s.weight = entry.current ? 700 : 400; return s }
                            color: entry.current ? Theme.onPrimaryContainer : Theme.onSurfaceVariant
                            Accessible.ignored: true
                        }
                    }
                    AppText {
                        Layout.alignment: Qt.AlignHCenter
                        text: entry.label
                        textStyle: { const s = Theme.labelSmall; s.weight = entry.current ? 700 : 400; return s }
                        color: entry.current ? Theme.primary : Theme.onSurfaceVariant
                        wrapMode: Text.NoWrap
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
