import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The frame around the five branches. A window of at least 768 by 600 keeps the sidebar at its left;
// anything smaller (a wide but low window too) moves it into a drawer that screens open through
// `AppShellScope`. The branch stacks are one item that changes parent with the layout, so resizing
// the window never rebuilds a screen.
Rectangle {
    id: shell
    objectName: "adaptiveShell"
    required property Navigation navigation

    readonly property bool large: width >= 768 && height >= 600
    // Follows the drawer's own reports; the back request closes the drawer before anything else.
    readonly property bool drawerOpen: !large && drawer.visible
    function closeDrawer() { drawer.close() }

    color: Theme.background

    onLargeChanged: if (large) drawer.close()

    // Coming back to the foreground sends the commands that wait in the outbox.
    ShellLifecycle {}

    Item {
        id: largeFrame
        anchors.fill: parent
        visible: shell.large

        // Made only while the window is large; a small window's sidebar is the drawer's.
        Loader {
            width: 280
            height: parent.height
            active: shell.large
            sourceComponent: AppSidebar {
                objectName: "fixedSidebar"
                navigation: shell.navigation
            }
        }
        Rectangle {
            objectName: "sidebarDivider"
            x: 280
            width: 1
            height: parent.height
            color: Theme.divider
        }
        Item {
            id: largeContent
            x: 281
            width: parent.width - 281
            height: parent.height
        }
    }

    AppShellScope {
        id: scope
        objectName: "shellScope"
        anchors.fill: parent
        visible: !shell.large
        drawer: drawer
        drawerOpen: drawer.visible
    }

    ColumnLayout {
        id: content
        objectName: "shellContent"
        parent: shell.large ? largeContent : scope
        anchors.fill: parent
        spacing: 0

        UpdateBanner {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
        }
        OutboxBanner {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
        }
        BranchContainer {
            Layout.fillWidth: true
            Layout.fillHeight: true
            navigation: shell.navigation
        }
    }

    Drawer {
        id: drawer
        objectName: "shellDrawer"
        width: Math.round(shell.width * 0.86)
        height: shell.height
        interactive: !shell.large
        edge: Application.layoutDirection === Qt.RightToLeft ? Qt.RightEdge : Qt.LeftEdge
        background: Rectangle { color: Theme.surface }
        padding: 0
        // The back gestures reach the router again once the drawer has gone.
        onClosed: shell.forceActiveFocus()

        // Only a small window can open the drawer, so only then does it hold a sidebar.
        Loader {
            anchors.fill: parent
            active: !shell.large
            sourceComponent: AppSidebar {
                objectName: "drawerSidebar"
                navigation: shell.navigation
                active: drawer.visible
                onNavigated: drawer.close()
            }
        }
    }
}
