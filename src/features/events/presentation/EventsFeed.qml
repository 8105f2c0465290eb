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

    // One placeholder row; the skeleton's own margins would double the page's.
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 88
        visible: events.view === "loading"
        ListSkeleton {
            objectName: "eventsFeedSkeleton"
            x: -16
            y: -16
            width: parent.width + 32
            count: 1
            rowHeight: 88
        }
    }

    RowLayout {
        objectName: "eventsUnavailable"
        Layout.fillWidth: true
        visible: events.view === "error"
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

    EventsAllClearCard {
        Layout.fillWidth: true
        visible: events.view === "empty"
    }

    Repeater {
        model: events.view === "events" ? events.events : null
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
            onTapped: events.open(eventId)
            onDismissRequested: events.dismiss(eventId)
            onActionRequested: function(i) { events.runAction(eventId, i) }
        }
    }
    // Each card is followed by 12.
    Item {
        Layout.preferredHeight: events.view === "events" && events.events.count > 0 ? 12 : 0
    }
}
