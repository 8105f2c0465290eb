import QtQuick
import QtQuick.Controls
import Tavrin

// "Work instructions" at "/settings/instructions": who the system asked to do what over the chat
// channels, where each instruction stands, the answer and how fast it came. The list is kept for the
// run: it is read again only by the error view's "Try again" or with a new session, so there is no
// pull and no F5 here. WorkInstructionsViewModel decides what shows.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "WorkInstructionsScreen"
    title: L.workInstructionsTitle
    subtitle: L.workInstructionsSubtitle

    WorkInstructionsViewModel { id: instructions }

    StateView {
        anchors.fill: parent
        phase: instructions.phase

        loading: ListSkeleton {
            objectName: "instructionsSkeleton"
            anchors.left: parent.left
            anchors.right: parent.right
            count: 5
            rowHeight: 88
        }

        error: ErrorView {
            objectName: "instructionsError"
            anchors.fill: parent
            errorKind: instructions.errorKind
            error: instructions.error
            retryAction: function() { instructions.reload() }
        }

        empty: Item {
            anchors.fill: parent
            AppText {
                objectName: "instructionsEmpty"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 2 * Theme.space.l)
                horizontalAlignment: Text.AlignHCenter
                text: L.workInstructionsEmpty
                textStyle: Theme.bodyLarge
                color: Theme.onSurfaceVariant
            }
        }

        content: ListView {
            id: list
            objectName: "instructionList"
            anchors.fill: parent
            topMargin: Theme.space.l
            bottomMargin: Theme.space.l
            leftMargin: Theme.space.l
            rightMargin: Theme.space.l
            spacing: Theme.space.m
            clip: true
            model: instructions.instructions
            Accessible.role: Accessible.List
            ScrollBar.vertical: ScrollBar {}
            delegate: InstructionTile {
                width: list.width - list.leftMargin - list.rightMargin
            }
        }
    }
}
