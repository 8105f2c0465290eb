import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The open tasks under Overdue, Today and Upcoming. A task is completed by its button or a swipe and
// can be taken back while the notice shows; a completion the server refused comes back with its
// reason. Any query of the location is ignored: the screen always shows every open task.
AppScreen {
    id: screen
    objectName: "TasksScreen"
    property var route
    title: L.tasksTitle

    TasksViewModel {
        id: tasks
        onCompletionFailed: (message) => AppFeedback.showDone(message)
    }

    readonly property string state_: tasks.state.hasError ? "error"
                                     : tasks.state.loading || !tasks.state.hasValue ? "loading"
                                     : tasks.empty ? "empty" : "rows"

    function complete(id) {
        tasks.complete(id)
        AppFeedback.showUndoable(L.taskCompleted, function() { tasks.undo(id) }, L.taskUndo)
    }

    ListSkeleton {
        objectName: "tasksSkeleton"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: screen.state_ === "loading"
        count: 5
        rowHeight: 88
    }

    ErrorView {
        id: failure
        anchors.fill: parent
        visible: screen.state_ === "error"
        errorKind: tasks.state.errorKind
        error: tasks.state.error
        retryAction: function() { tasks.refresh() }
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
    }

    ListEmptyView {
        id: emptyView
        objectName: "tasksEmpty"
        anchors.fill: parent
        visible: screen.state_ === "empty"
        icon: Icon.Checklist
        tone: StateTone.Success
        title: L.tasksEmptyTitle
        message: L.tasksEmptyBody
        refreshAction: function() { tasks.refresh() }
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
    }

    ListView {
        id: list
        objectName: "tasksList"
        anchors.fill: parent
        visible: screen.state_ === "rows"
        model: tasks.rows
        topMargin: Theme.space.l
        bottomMargin: Theme.space.l
        leftMargin: Theme.space.l
        rightMargin: Theme.space.l
        boundsBehavior: Flickable.DragOverBounds
        reuseItems: false
        Accessible.role: Accessible.List
        ScrollBar.vertical: ScrollBar {}

        delegate: Loader {
            id: row
            required property var model
            width: list.width - 32
            sourceComponent: row.model.kind === "header" ? header : card

            Component {
                id: header
                Item {
                    objectName: "tasksHeader_" + row.model.section
                    implicitHeight: headerRow.implicitHeight + 8 + 12
                    readonly property string title: row.model.section === "overdue" ? L.tasksOverdue
                                                    : row.model.section === "today" ? L.tasksToday : L.tasksUpcoming
                    Accessible.role: Accessible.Heading
                    Accessible.name: title + " " + row.model.count
                    Row {
                        id: headerRow
                        y: 8
                        spacing: Theme.space.s
                        AppText {
                            text: parent.parent.title.toLocaleUpperCase(Qt.locale(L.language))
                            textStyle: Theme.overline(Theme.labelSmall)
                            color: Theme.status[row.model.intent]
                            wrapMode: Text.NoWrap
                            Accessible.ignored: true
                        }
                        AppText {
                            text: String(row.model.count)
                            textStyle: Theme.labelSmall
                            color: Theme.outline
                            wrapMode: Text.NoWrap
                            Accessible.ignored: true
                        }
                    }
                }
            }
            Component {
                id: card
                Item {
                    implicitHeight: taskCard.implicitHeight + 12
                    TaskCard {
                        id: taskCard
                        width: parent.width
                        task: row.model
                        onCompleteRequested: screen.complete(row.model.id)
                    }
                }
            }
        }
    }

    PullToRefresh {
        anchors.fill: parent
        target: failure.visible ? failure : emptyView.visible ? emptyView : list
        onRefresh: tasks.refresh()
    }
}
