import QtQuick
import QtQuick.Layouts
import Tavrin

// One dashboard figure under an assistant reply, always with the dashboard's current figures, and
// the way to the screen where the user can act on it. A dash stands for a figure not known.
AppCard {
    id: root
    // "attention", "deals", "tasks" or "production".
    property string kind: "attention"
    // Developer gallery and component tests only: see ContextCardViewModel.preview.
    property var preview: ({})
    readonly property ContextCardViewModel figure: model

    readonly property var kinds: ({
        attention: { label: L.contextCardAttention, tone: "warning" },
        deals: { label: L.contextCardDeals, tone: "neutral" },
        tasks: { label: L.contextCardTasks, tone: "neutral" },
        production: { label: L.contextCardProduction, tone: "neutral" }
    })
    readonly property var shown: kinds[kind] || kinds.attention
    readonly property color accent: shown.tone === "neutral" ? Theme.primary : Theme.status[shown.tone]

    padding: Theme.space.l
    tappable: true
    onTapped: model.open()

    activeFocusOnTab: true
    Keys.onReturnPressed: model.open()
    Keys.onEnterPressed: model.open()
    Keys.onSpacePressed: model.open()
    Accessible.role: Accessible.Button
    Accessible.name: shown.label + ": " + (model.count === undefined ? "\u2014" : model.count)
    Accessible.onPressAction: model.open()

    ContextCardViewModel {
        id: model
        kind: root.kind
        preview: root.preview
    }

    Rectangle {
        // The keyboard focus ring.
        parent: root
        anchors.fill: parent
        anchors.margins: -Theme.space.xxs
        visible: root.activeFocus
        radius: Theme.cardRadius + 2
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
    }

    ColumnLayout {
        width: root.width - 2 * root.padding
        spacing: 0
        AppText {
            Layout.fillWidth: true
            text: root.shown.label
            textStyle: Theme.labelMedium
            color: Theme.onSurfaceVariant
            Accessible.ignored: true
        }
        AnimatedCounter {
            objectName: "contextCardCount"
            Layout.topMargin: Theme.space.xs
            value: model.count === undefined ? null : model.count
            textStyle: Theme.displaySmall
            color: root.accent
            Accessible.ignored: true
        }
        RowLayout {
            Layout.topMargin: Theme.space.m
            spacing: Theme.space.xs
            AppText {
                text: L.contextCardOpen
                textStyle: Theme.labelLarge
                color: root.accent
                Accessible.ignored: true
            }
            AppIcon {
                icon: Icon.ChevronRight
                size: 16
                color: root.accent
                mirrored: Application.layoutDirection === Qt.RightToLeft
            }
        }
    }
}
