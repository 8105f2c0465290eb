import QtQuick
import QtQuick.Controls
import Tavrin

// The frame of every screen: an app bar (leading control, title block, actions, optional tabs) over
// the content, which is capped by ReadableWidth unless `fullWidth`.
Rectangle {
    id: screen
    property string title
    property string subtitle
    // The page content, used only without tabs; it fills the content box.
    default property alias body: bodyArea.data
    // Views at the end of the app bar.
    property list<Item> actions
    property list<AppTab> tabs
    property bool fullWidth: false
    // Without a frame (a pane beside a list, which has its own) only the body shows.
    property bool framed: true
    property int initialTab: 0
    readonly property alias currentTab: tabBar.currentIndex
    readonly property bool hasTabs: tabs.length > 0

    color: Theme.background

    KitRules { id: rules }

    // The nearest shell scope; it comes and goes as the shell moves the screen between its layouts.
    readonly property var _shellScope: AppShellScope.scope
    Component.onCompleted: {
        tabBar.currentIndex = rules.initialTabIndex(initialTab, tabs.length)
        _ready = true
    }
    property bool _ready: false
    // A screen in a page of a stack asks its page; one shown elsewhere (a test, the gallery) the router.
    readonly property bool _canPop: screen.parent && screen.parent.hasPageBeneath !== undefined
                                    ? screen.parent.hasPageBeneath : screen.Navigation.canPop
    // A page opened first beside the shell has nothing beneath it; its back leads into the app.
    readonly property bool _leadsToShell: !_canPop && !!screen.parent && screen.parent.hasPageBeneath === false
                                          && screen.Navigation.leadsToShell
    readonly property bool showsMenuButton: _shellScope !== null && !_canPop
    readonly property bool showsBackButton: _canPop || _leadsToShell

    Rectangle {
        id: appBar
        objectName: "appBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        visible: screen.framed
        height: visible ? barRow.height + (screen.hasTabs ? tabBar.height : 0) : 0
        color: Theme.appBarBackground

        Item {
            id: barRow
            anchors.left: parent.left
            anchors.right: parent.right
            height: Math.max(64, titleBlock.implicitHeight + 16)

            AppIconButton {
                id: leading
                objectName: "appScreenLeading"
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                visible: screen.showsMenuButton || screen.showsBackButton
                iconGlyph: screen.showsMenuButton ? Icon.Menu : Icon.ArrowBack
                mirroredIcon: !screen.showsMenuButton
                tooltip: screen.showsMenuButton ? L.appScreenMenu : L.navigationBack
                onClicked: {
                    if (screen.showsMenuButton && screen._shellScope)
                        screen._shellScope.open()
                    else if (screen._canPop)
                        screen.Navigation.pop()
                    else
                        screen.Navigation.leaveToShell()
                }
            }

            Column {
                id: titleBlock
                anchors.left: leading.visible ? leading.right : parent.left
                anchors.leftMargin: leading.visible ? 4 : 16
                anchors.right: actionRow.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                AppText {
                    objectName: "appScreenTitle"
                    width: parent.width
                    text: screen.title
                    textStyle: Theme.titleLarge
                    color: Theme.onSurface
                    // A long title beside the actions on a narrow window takes a second line.
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                }
                AppText {
                    objectName: "appScreenSubtitle"
                    width: parent.width
                    visible: screen.subtitle.length > 0
                    text: screen.subtitle
                    textStyle: Theme.labelSmall
                    color: Theme.onSurfaceVariant
                    maximumLineCount: 1
                    wrapMode: Text.NoWrap
                }
            }

            Row {
                id: actionRow
                objectName: "appScreenActions"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                children: screen.actions
            }
        }

        AppTabBar {
            id: tabBar
            objectName: "appScreenTabBar"
            anchors.top: barRow.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            visible: screen.hasTabs
            height: visible ? implicitHeight : 0
            Repeater {
                model: screen.tabs.length
                AppTabButton {
                    required property int index
                    text: screen.tabs[index] ? screen.tabs[index].label : ""
                }
            }
        }
    }

    Item {
        id: contentBox
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        ReadableWidth {
            id: readable
            anchors.fill: parent
            visible: !screen.hasTabs
            Item {
                id: bodyArea
                objectName: "appScreenBody"
                // The capped box, or the whole width for a full-width screen.
                parent: screen.fullWidth ? contentBox : readable.contentArea
                anchors.fill: parent
                visible: !screen.hasTabs
            }
        }

        Repeater {
            id: tabPages
            model: screen.tabs.length
            Item {
                id: tabPage
                required property int index
                readonly property bool current: screen._ready && tabBar.currentIndex === index
                anchors.fill: parent
                visible: screen.hasTabs && current
                objectName: "appScreenTabPage" + index
                property bool shown: false
                onCurrentChanged: if (current) shown = true
                ReadableWidth {
                    id: tabReadable
                    anchors.fill: parent
                    Loader {
                        parent: screen.fullWidth ? tabPage : tabReadable.contentArea
                        anchors.fill: parent
                        active: tabPage.shown
                        sourceComponent: screen.tabs[tabPage.index] ? screen.tabs[tabPage.index].child : null
                    }
                }
            }
        }
    }
}
