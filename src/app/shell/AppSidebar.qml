import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The application's main menu: the assistant with "New chat", the other destinations, and the
// settings at the foot. `navigated` is the after-navigation callback (the drawer closes on it).
Rectangle {
    id: sidebar
    required property Navigation navigation
    // Only a shown sidebar follows the router (the drawer's copy waits while it is closed).
    property bool active: true
    signal navigated()

    color: Theme.surface
    Accessible.role: Accessible.Pane

    SidebarViewModel {
        id: entries
        navigation: sidebar.active ? sidebar.navigation : null
        onNewChatRequested: history.startNew()
        onNavigated: sidebar.navigated()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.space.l
            spacing: Theme.space.m
            AppLogo {
                layout: LogoLayout.Mark
                size: 32
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                AppText {
                    Layout.fillWidth: true
                    text: "TAVRIN"
                    textStyle: Theme.titleMedium
                    color: Theme.onSurface
                    maximumLineCount: 1
                }
                AppText {
                    Layout.fillWidth: true
                    text: "AI Workspace"
                    textStyle: Theme.labelSmall
                    color: Theme.onSurfaceVariant
                    maximumLineCount: 1
                }
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: listColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            // However long the history grows, an entry reached with Tab scrolls into view.
            FocusInView { flickable: scroller }

            ColumnLayout {
                id: listColumn
                width: scroller.width
                spacing: Theme.space.xxs

                Repeater {
                    model: entries.top
                    delegate: SidebarEntryTile {
                        required property var model
                        required property int index
                        Layout.fillWidth: true
                        label: L[model.labelKey]
                        icon: model.icon
                        selected: model.selected
                        onTapped: entries.choose("top", index)
                    }
                }
                ThreadHistory {
                    id: history
                    Layout.fillWidth: true
                    dialogParent: sidebar
                    onOpened: {
                        sidebar.navigation.switchBranch(0)
                        sidebar.navigated()
                    }
                }
                AppDivider {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.space.s
                    Layout.bottomMargin: Theme.space.s
                }
                Repeater {
                    model: entries.main
                    delegate: SidebarEntryTile {
                        required property var model
                        required property int index
                        Layout.fillWidth: true
                        label: L[model.labelKey]
                        icon: model.icon
                        selected: model.selected
                        onTapped: entries.choose("main", index)
                    }
                }
                Item { Layout.preferredHeight: 8 }
            }
        }

        AppDivider { Layout.fillWidth: true }

        Repeater {
            model: entries.foot
            delegate: SidebarEntryTile {
                required property var model
                required property int index
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.space.s
                Layout.topMargin: Theme.space.s
                label: L[model.labelKey]
                icon: model.icon
                selected: model.selected
                onTapped: entries.choose("foot", index)
            }
        }
    }
}
