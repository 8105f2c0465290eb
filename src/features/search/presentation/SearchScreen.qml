import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// One query over orders, work orders and stock at "/search", opened from the outbox banner. The
// query is searched 300 ms after the last key, or at once on the keyboard's search action; each
// result opens its page above this one, and coming back shows the same results. Nothing typed here
// is remembered.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})
    // Tests drive the pause in typing with a ManualClock.
    property alias clock: field.clock

    objectName: "SearchScreen"
    title: L.searchTitle

    SearchViewModel { id: search }

    // Taken as the screen opens, so typing can start at once.
    Component.onCompleted: Qt.callLater(function() { field.field.forceActiveFocus() })

    component ResultCard: AppCard {
        id: card
        property string kind
        property string title
        property string subtitle
        property string chipLabel
        property string chipIntent
        property string trailing
        property string subtitleTrailing
        property string path
        readonly property var amountStyle: { const s = Theme.labelMedium; s.weight = 500; return s }

        padding: Theme.space.l
        tappable: true
        Accessible.role: Accessible.Button
        Accessible.name: [title, chipLabel, trailing, subtitle, subtitleTrailing]
                         .filter(function(t) { return t.length > 0 }).join(", ")
        onTapped: screen.Navigation.push(card.path)

        ColumnLayout {
            width: parent.width
            spacing: Theme.space.xs
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s
                AppText {
                    Layout.fillWidth: true
                    text: card.title
                    textStyle: Theme.titleMedium
                    color: Theme.onSurface
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                    Accessible.ignored: true
                }
                StatusChip {
                    visible: card.chipLabel.length > 0
                    label: card.chipLabel
                    intent: card.chipIntent
                    Accessible.ignored: true
                }
                AppText {
                    visible: card.trailing.length > 0
                    text: card.trailing
                    textStyle: Theme.titleMedium
                    color: Theme.onSurface
                    wrapMode: Text.NoWrap
                    Accessible.ignored: true
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s
                AppText {
                    Layout.fillWidth: true
                    text: card.subtitle
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                    Accessible.ignored: true
                }
                AppText {
                    visible: card.subtitleTrailing.length > 0
                    text: card.subtitleTrailing
                    textStyle: card.kind === "stock" ? Theme.bodySmall : card.amountStyle
                    color: card.kind === "stock" ? Theme.onSurfaceVariant : Theme.onSurface
                    wrapMode: Text.NoWrap
                    Accessible.ignored: true
                }
            }
        }
    }

    component SectionErrorCard: AppCard {
        id: errorCard
        property string text
        padding: Theme.space.l
        Accessible.role: Accessible.StaticText
        Accessible.name: errorCard.text
        RowLayout {
            width: parent.width
            spacing: Theme.space.s
            AppIcon {
                Layout.alignment: Qt.AlignVCenter
                icon: Icon.WifiOff
                size: 20
                color: Theme.error
            }
            AppText {
                Layout.fillWidth: true
                text: errorCard.text
                textStyle: Theme.bodySmall
                color: Theme.error
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppSearchField {
            id: field
            objectName: "searchScreenField"
            Layout.fillWidth: true
            Layout.margins: Theme.space.m
            hint: L.searchHint
            initialValue: search.query
            reportOnSubmit: true
            focus: true
            onChanged: (text) => search.setQuery(text)
        }
        // This field is filled in the highest container colour, rounded 12, without an outline.
        Binding { target: field.field.background; property: "color"; value: Theme.surfaceContainerHighest }
        Binding { target: field.field.background; property: "radius"; value: 12 }
        Binding { target: field.field.background.border; property: "width"; value: 0 }
        Binding { target: field.field; property: "topPadding"; value: Theme.space.s }
        Binding { target: field.field; property: "bottomPadding"; value: Theme.space.s }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            EmptyView {
                objectName: "searchStart"
                anchors.fill: parent
                visible: search.view === "start"
                title: L.searchEmptyTitle
                message: L.searchEmptyBody
                icon: Icon.Search
                tone: StateTone.Neutral
            }

            AppBusyIndicator {
                objectName: "searchLoading"
                anchors.centerIn: parent
                visible: search.view === "loading"
            }

            ErrorView {
                objectName: "searchFailure"
                anchors.fill: parent
                visible: search.view === "failure"
                errorKind: search.state.errorKind
                error: search.state.error
                retryAction: function() { search.retry() }
            }

            EmptyView {
                objectName: "searchNothingFound"
                anchors.fill: parent
                visible: search.view === "empty"
                title: L.searchNoResults
                message: L.searchNoResultsBody({query: search.trimmedQuery})
                icon: Icon.Search
                tone: StateTone.Neutral
            }

            AppScrollPage {
                objectName: "searchResults"
                anchors.fill: parent
                visible: search.view === "results"
                horizontalMargin: Theme.space.m
                topMargin: 0
                bottomMargin: Theme.space.m
                maximumContentWidth: 720

                Repeater {
                    model: search.rows
                    delegate: Loader {
                        id: row
                        required property string kind
                        required property string title
                        required property string subtitle
                        required property string chipLabel
                        required property string chipIntent
                        required property string trailing
                        required property string subtitleTrailing
                        required property string path
                        required property int spaceAfter
                        required property int index
                        objectName: "searchRow" + index
                        Layout.fillWidth: true
                        Layout.bottomMargin: spaceAfter
                        sourceComponent: kind === "label" ? labelRow : kind === "error" ? errorRow : cardRow

                        Component {
                            id: labelRow
                            SectionLabel { text: row.title }
                        }
                        Component {
                            id: errorRow
                            SectionErrorCard { text: row.title }
                        }
                        Component {
                            id: cardRow
                            ResultCard {
                                kind: row.kind
                                title: row.title
                                subtitle: row.subtitle
                                chipLabel: row.chipLabel
                                chipIntent: row.chipIntent
                                trailing: row.trailing
                                subtitleTrailing: row.subtitleTrailing
                                path: row.path
                            }
                        }
                    }
                }
            }
        }
    }
}
