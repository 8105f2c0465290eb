import QtQuick
import QtQuick.Layouts
import Tavrin

// One open task: its title, the lock explanation when someone else must complete it, the priority
// chip and its production, due and assignee items; the round button and a swipe towards the end
// edge complete it (neither when locked).
SwipeToComplete {
    id: root
    property var task: ({})
    readonly property bool locked: task.locked === true
    readonly property string explanation: locked ? L.taskForeignAssigneeExplanation({assignee: task.assignee.trim()}) : ""
    signal completeRequested()

    objectName: "taskCard_" + task.id
    enabled: !locked
    icon: Icon.Check
    color: Theme.status.success
    onCompleted: root.completeRequested()

    EntityCard {
        width: root.width
        title: root.task.title
        subtitle: root.explanation
        statusLabel: root.task.highPriority ? L.taskHighPriority : ""
        statusIntent: root.task.highPriority ? "warning" : null
        statusPlacement: StatusPlacement.Metadata
        metaData: {
            const items = []
            if (root.task.production)
                items.push({icon: Icon.PrecisionManufacturing, text: L.taskProduction})
            if (root.task.due)
                items.push({icon: Icon.Schedule, text: L.formatDate(root.task.due, "MMMd") + " " + L.formatDate(root.task.due, "Hm")})
            if (root.task.assignee && root.task.assignee.length > 0)
                items.push({icon: Icon.AccountCircle, text: root.task.assignee})
            return items
        }
        leading: Component {
            Item {
                implicitWidth: completeButton.implicitWidth
                implicitHeight: completeButton.implicitHeight
                AppIconButton {
                    id: completeButton
                    objectName: "taskComplete_" + root.task.id
                    iconGlyph: Icon.CheckCircle
                    iconSize: 24
                    iconColor: Theme.outline
                    enabled: !root.locked
                    tooltip: root.locked ? root.explanation : L.taskComplete
                    onClicked: root.completeRequested()
                }
                // A disabled button gets no hover, so the explanation shows from here. Made only
                // on a locked card: a switched-off handler would still keep a drag from the swipe.
                Loader {
                    anchors.fill: parent
                    active: root.locked
                    sourceComponent: Item {
                        HoverHandler { id: lockedHover }
                        AppToolTip {
                            visible: lockedHover.hovered
                            text: root.explanation
                        }
                    }
                }
            }
        }
    }
}
