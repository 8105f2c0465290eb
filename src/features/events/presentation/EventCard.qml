import QtQuick
import QtQuick.Layouts
import Tavrin

// One proactive event: its urgency, title, detail, the document it is about and its suggested
// actions. The card opens the document when the event has one with a screen; otherwise it is not
// tappable. Tab reaches the card (when tappable), "Dismiss" and each action; Enter presses them.
// While a dismissal or an action runs (`busy`) its buttons are disabled, the pressed one shows the
// busy dots.
AppCard {
    id: card
    property string eventId
    property string severity
    property string tone: "warning"
    property int icon: 0
    property string severityLabel
    property string title
    property string detail
    property string subject
    property var actions: []
    // A dismissal or an action of this event is on its way: its buttons wait for it.
    property bool busy: false
    property int _pressedAction: -1

    signal dismissRequested()
    signal actionRequested(int index)

    objectName: "eventCard_" + eventId
    padding: Theme.space.l
    Accessible.role: tappable ? Accessible.Button : Accessible.Grouping
    Accessible.name: title
    Accessible.description: subject

    readonly property color _tone: Theme.status[tone] !== undefined ? Theme.status[tone] : Theme.neutral


    ColumnLayout {
        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.space.s
            Rectangle {
                objectName: "eventSeverityChip"
                implicitWidth: chipRow.implicitWidth + 16
                implicitHeight: chipRow.implicitHeight + 4
                radius: 4
                color: Theme.alpha(card._tone, 0.12)
                Accessible.role: Accessible.StaticText
                Accessible.name: card.severityLabel
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: Theme.space.xs
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: card.icon
                        size: 14
                        color: card._tone
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.severityLabel
                        textStyle: { const s = Theme.labelSmall; s.weight = 700; return s }
                        color: card._tone
                        wrapMode: Text.NoWrap
                        Accessible.ignored: true
                    }
                }
            }
            Item { Layout.fillWidth: true }
            AppButton {
                objectName: "eventDismiss"
                variant: "text"
                // The kit's own colour says when it is disabled.
                contentColor: enabled ? Theme.outline : _fg
                implicitHeight: 32
                text: L.eventsDismiss
                enabled: !card.busy
                Accessible.description: card.title
                onClicked: card.dismissRequested()
            }
        }

        AppText {
            objectName: "eventTitle"
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
            text: card.title
            textFormat: Text.PlainText
            textStyle: { const s = Theme.titleMedium; s.weight = 600; return s }
            color: Theme.onSurface
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }

        AppText {
            objectName: "eventDetail"
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.xs
            visible: card.detail.length > 0
            text: card.detail
            textFormat: Text.PlainText
            textStyle: Theme.bodyMedium
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        RowLayout {
            objectName: "eventSubject"
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.s
            visible: card.subject.length > 0
            spacing: Theme.space.xs
            AppIcon {
                icon: Icon.ChevronRight
                mirrored: true
                size: 14
                color: Theme.primary
            }
            AppText {
                Layout.fillWidth: true
                text: card.subject
                textFormat: Text.PlainText
                textStyle: { const s = Theme.labelSmall; s.weight = 500; return s }
                color: Theme.primary
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
        }

        Flow {
            objectName: "eventActions"
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.m
            visible: card.actions.length > 0
            // One spacing for both directions in this Qt: buttons carry the other 4 themselves.
            spacing: Theme.space.xs
            Repeater {
                model: card.actions
                Item {
                    required property string modelData
                    required property int index
                    implicitWidth: button.implicitWidth + 4
                    implicitHeight: button.implicitHeight
                    width: implicitWidth
                    height: implicitHeight
                    AppButton {
                        id: button
                        objectName: "eventAction" + parent.index
                        variant: "filled"
                        text: parent.modelData
                        enabled: !card.busy
                        busy: card.busy && card._pressedAction === parent.index
                        Accessible.description: card.title
                        onClicked: {
                            card._pressedAction = parent.index
                            card.actionRequested(parent.index)
                        }
                    }
                }
            }
        }
    }
}
