import QtQuick
import QtQuick.Layouts
import Tavrin

// The pending proactive events: a placeholder while they load, a one-line notice with "Try again"
// when they could not be read, the all-clear card when none is pending, else one card per event.
// Needs nothing from its parent but a width.
ColumnLayout {
    id: feed
    objectName: "eventsFeed"
    spacing: 0

    EventsFeedViewModel {
        id: events
        onOpenRequested: function(location) { feed.Navigation.push(location) }
    }

    StateView {
        Layout.fillWidth: true
        phase: events.phase

        // One placeholder row; the skeleton's own margins would double the page's.
        loading: Item {
            width: parent.width
            implicitHeight: 88
            ListSkeleton {
                objectName: "eventsFeedSkeleton"
                x: -Theme.space.l
                y: -Theme.space.l
                width: parent.width + 2 * Theme.space.l
                count: 1
                rowHeight: 88
            }
        }

        error: RowLayout {
            objectName: "eventsUnavailable"
            width: parent.width
            spacing: Theme.space.s
            AppIcon {
                icon: Icon.Schedule
                size: 14
                color: Theme.onSurfaceVariant
            }
            AppText {
                Layout.fillWidth: true
                text: L.eventsUnavailable
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            AppButton {
                objectName: "eventsRetry"
                variant: "text"
                text: L.errorViewTryAgain
                onClicked: events.retry()
            }
        }

        empty: EventsAllClearCard {
            width: parent.width
        }

        content: ColumnLayout {
            width: parent.width
            spacing: 0
            Repeater {
                model: events.events
                EventCard {
                    required property var model
                    required property int index
                    Layout.fillWidth: true
                    Layout.topMargin: index === 0 ? 0 : Theme.space.m
                    eventId: model.id
                    severity: model.severity
                    tone: model.tone
                    icon: model.icon
                    severityLabel: model.severityLabel
                    title: model.title
                    detail: model.detail
                    subject: model.subject
                    tappable: model.tappable
                    actions: model.actions
                    busy: events.busyIds.indexOf(eventId) >= 0
                    onTapped: events.open(eventId)
                    onDismissRequested: events.dismiss(eventId)
                    onActionRequested: function(i) { events.runAction(eventId, i) }
                }
            }
            // The last card is followed by the space between cards.
            Item { Layout.preferredHeight: Theme.space.m }
        }
    }
}
