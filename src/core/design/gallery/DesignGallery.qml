import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// Developer aid (not reachable from the product): every component of the kit on one page, in the
// theme chosen by `dark`. Loaded by qml_grab and by the QML tests.
Rectangle {
    id: root
    property bool dark: false
    // Opens the dialog, the menu and the bottom sheet at start (for screenshots).
    property bool showPopups: false

    // A check run as the server reports it, for the quality-check card.
    function checkRun(status) {
        return {
            status: status, last_run_at: "2026-03-02 14:05:09",
            scenarios: [
                { id: "order_status", name: "Order status for a customer", passed: true, duration_seconds: 2.4 },
                { id: "shortage", name: "Board shortage for a work order", passed: true, duration_ms: 3120 },
                { id: "slot", name: "Installation slot for next week", passed: false, failure_reason: "Proposed a Sunday slot" },
                { id: "queue", name: "Edge banding queue of the day", status: "passed", duration: 1.7 }
            ]
        }
    }

    color: Theme.background
    onDarkChanged: Theme.dark = dark
    Component.onCompleted: {
        Theme.dark = dark
        if (showPopups)
            popupTimer.start()
    }
    Timer {
        id: popupTimer
        interval: 50
        onTriggered: {
            sheet.open()
            dialog.open()
        }
    }

    component Section: ColumnLayout {
        property string title
        default property alias items: body.data
        spacing: 8
        Layout.fillWidth: true
        // Widths come from the grid alone: a flow's natural width follows the width it gets, which
        // would send the grid round in circles.
        Layout.preferredWidth: 1
        AppText {
            text: parent.title.toUpperCase()
            textStyle: Theme.overline(Theme.labelSmall)
            color: Theme.outline
            Layout.bottomMargin: 4
        }
        Flow {
            id: body
            spacing: 12
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: page.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        GridLayout {
            id: page
            x: 24
            y: 24
            width: parent.width - 48
            columns: width > 900 ? 2 : 1
            columnSpacing: 32
            rowSpacing: 24

            Section {
                title: "Brand"
                AppLogo { layout: LogoLayout.Mark; size: 96 }
                AppLogo { layout: LogoLayout.Lockup; size: 240 }
                Rectangle {
                    width: 260; height: 100; radius: 12; color: "#1B241A"
                    AppLogo { anchors.centerIn: parent; layout: LogoLayout.Lockup; size: 208; color: "#DEDAD0" }
                }
            }
            Section {
                title: "Type scale"
                Column {
                    spacing: 2
                    Repeater {
                        model: ["displaySmall", "headlineMedium", "titleLarge", "titleMedium", "titleSmall",
                                "bodyLarge", "bodyMedium", "bodySmall", "labelLarge", "labelMedium", "labelSmall"]
                        AppText { required property string modelData; text: modelData + " 0123"; textStyle: Theme[modelData] }
                    }
                }
            }
            Section {
                title: "Colour roles"
                Repeater {
                    model: ["primary", "primaryContainer", "secondary", "secondaryContainer", "tertiary",
                            "tertiaryContainer", "error", "errorContainer", "surface", "surfaceContainerLow",
                            "surfaceContainer", "surfaceContainerHigh", "surfaceContainerHighest", "outline",
                            "outlineVariant", "card", "fieldFill", "divider", "inverseSurface"]
                    Column {
                        required property string modelData
                        spacing: 2
                        Rectangle { width: 88; height: 36; radius: 8; color: Theme[parent.modelData]; border.width: 1; border.color: Theme.outlineVariant }
                        AppText { width: 88; text: parent.modelData; textStyle: Theme.labelSmall; elide: Text.ElideRight; wrapMode: Text.NoWrap }
                    }
                }
            }
            Section {
                title: "Status colours"
                Repeater {
                    model: ["success", "warning", "danger", "info", "neutral"]
                    Rectangle {
                        required property string modelData
                        width: chipText.implicitWidth + 16; height: 24; radius: 8
                        color: Theme.alpha(Theme.status[modelData], 0.12)
                        AppText { id: chipText; anchors.centerIn: parent; text: parent.modelData; textStyle: Theme.labelSmall; color: Theme.status[parent.modelData] }
                    }
                }
            }
            Section {
                title: "Buttons"
                AppButton { text: "Filled" }
                AppButton { text: "Tonal"; variant: "tonal" }
                AppButton { text: "Outlined"; variant: "outlined" }
                AppButton { text: "Text"; variant: "text" }
                AppButton { text: "With icon"; iconGlyph: Icon.Add }
                AppButton { text: "Disabled"; enabled: false }
                AppButton { text: "Busy"; busy: true; width: 120 }
                AppIconButton { iconGlyph: Icon.Menu; tooltip: "Menu" }
                AppIconButton { iconGlyph: Icon.Settings; tooltip: "Settings"; filled: true; iconColor: Theme.primary }
                AppIconButton { iconGlyph: Icon.MoreVert; tooltip: "More"; onClicked: menu.open() }
            }
            Section {
                title: "Text fields"
                AppTextField { width: 280; label: "Server"; placeholderText: "https://erp.example.com" }
                AppTextField { width: 280; label: "E-mail"; text: "owner@example.com"; leadingGlyph: Icon.Mail }
                AppTextField { width: 280; label: "Password"; text: "secret"; echoMode: TextInput.Password; errorText: "Wrong password" }
                AppTextField { width: 280; label: "Disabled"; text: "read only"; enabled: false }
            }
            Section {
                title: "Choices"
                Column {
                    AppRadioButton { text: "System"; checked: true }
                    AppRadioButton { text: "Light" }
                    AppRadioButton { text: "Dark" }
                }
                Column {
                    AppCheckBox { text: "Remember me"; checked: true }
                    AppCheckBox { text: "Notify me" }
                    AppSwitch { text: "Reduced motion"; checked: Motion.reducedMotion; onToggled: Motion.reducedMotion = checked }
                    AppSwitch { text: "Dark theme"; checked: root.dark; onToggled: root.dark = checked }
                }
                AppSegmentedButton { model: ["Day", "Week", "Month"]; currentIndex: 1 }
            }
            Section {
                title: "Tabs"
                AppTabBar {
                    width: Math.min(420, page.width)
                    AppTabButton { text: "Deals" }
                    AppTabButton { text: "Leads" }
                    AppTabButton { text: "Customers" }
                    AppTabButton { text: "Quotations" }
                }
                AppDivider { width: Math.min(420, page.width) }
            }
            Section {
                title: "Motion"
                Row {
                    spacing: 12
                    AppIcon { id: homeIcon; icon: Icon.Home; size: 24; filled: fillTimer.on; color: Theme.primary }
                    AppIcon { icon: Icon.Dashboard; size: 24; filled: true; color: Theme.primary }
                    AppIcon { icon: Icon.Chat; size: 24; color: Theme.onSurfaceVariant }
                    AppIcon { icon: Icon.ArrowBack; size: 24; mirrored: true; color: Theme.onSurfaceVariant }
                    Timer { id: fillTimer; property bool on: false; interval: 1200; repeat: true; running: true; onTriggered: on = !on }
                }
                AnimatedCounter { value: 1234; textStyle: Theme.displaySmall; color: Theme.primary }
                AnimatedCounter { value: null; textStyle: Theme.displaySmall; color: Theme.status["warning"] }
                AppBusyIndicator { anchors.verticalCenter: undefined }
                SwipeActionBackground { width: 220; height: 56; progress: 0.5; color: Theme.status["success"] }
                Column {
                    spacing: 6
                    Repeater {
                        model: 4
                        Entrance {
                            id: entering
                            required property int index
                            width: 220
                            height: 28
                            Rectangle { width: 220; height: 28; radius: 8; color: Theme.card
                                AppText { anchors.centerIn: parent; text: "Entrance " + entering.index; textStyle: Theme.labelMedium } }
                        }
                    }
                }
                AppPressable {
                    interactive: true
                    width: 160
                    height: 72
                    Rectangle {
                        width: 160; height: 72; radius: 12; color: Theme.card
                        border.width: Theme.cardBorderWidth; border.color: Theme.cardBorder
                        AppText { anchors.centerIn: parent; text: "Press me"; textStyle: Theme.titleSmall }
                    }
                }
            }
            Section {
                title: "State illustrations"
                StateIllustration { icon: Icon.Inbox }
                StateIllustration { icon: Icon.WifiOff; color: Theme.error }
                StateIllustration { icon: Icon.CheckCircle; color: Theme.status["success"]; compact: true }
                StateIllustration { icon: Icon.Inbox; compact: true }
            }
            Section {
                title: "Cards"
                EntityCard {
                    width: 320
                    title: "SO-2026-0142 · Kitchen, oak veneer"
                    subtitle: "Aigerim Bekova"
                    statusLabel: "In production"
                    statusIntent: "info"
                    meta: [
                        EntityMeta { icon: Icon.Schedule; text: "Dec 18" },
                        EntityMeta { icon: Icon.Warehouse; text: "Almaty" }
                    ]
                    tappable: true
                }
                EntityCard {
                    width: 320
                    title: "Lead · Dana Nurlanovna"
                    statusLabel: "Overdue"
                    statusIntent: "danger"
                    statusPlacement: StatusPlacement.Metadata
                }
                KpiTile { width: 180; label: "Open orders"; value: 42; icon: Icon.Inbox }
                KpiTile { width: 180; label: "Late"; value: 3; icon: Icon.Schedule; intent: "warning" }
                KpiTile { width: 180; label: "Loading"; icon: Icon.Inbox; loading: true }
                StatusChip { label: "Done"; intent: "success" }
                StatusChip { label: "Waiting"; intent: "warning" }
                StatusChip { label: "Refused"; intent: "danger"; hideIcon: true }
                AppCard {
                    width: 320
                    Column {
                        width: parent.width
                        SectionLabel { width: parent.width; text: "Connection" }
                        InfoRow { width: parent.width; icon: Icon.Settings; label: "Server"; value: "https://erp.tavrin.example" }
                    }
                }
            }
            Section {
                title: "States"
                ErrorView { width: 300; height: 380; errorKind: "server"; error: "Stock is short for MDF 16"; retryAction: function() {} }
                ListEmptyView { width: 300; height: 380; icon: Icon.Inbox; title: "No leads"; message: "Nothing matches the filter."; refreshAction: function() {}; clearFilterAction: function() {} }
                SuccessView { width: 300; height: 220; title: "All caught up"; message: "Nothing needs attention." }
                ListSkeleton { width: 300; count: 2 }
            }
            Section {
                title: "Popups"
                AppButton { text: "Dialog"; variant: "outlined"; onClicked: dialog.open() }
                AppButton { text: "Bottom sheet"; variant: "outlined"; onClicked: sheet.open() }
                AppButton { id: tipHost; text: "Tooltip"; variant: "text"; AppToolTip { visible: tipHost.hovered; text: "A tooltip in body small" } }
            }
            Section {
                title: "Search and filter"
                AppSearchField { width: 320; historyKey: "gallery" }
                AppSearchField { width: 320; initialValue: "MDF 16/2800" }
                AppButton {
                    text: "Filter sheet" + (galleryFilter.value !== undefined ? ": " + galleryFilter.value : "")
                    variant: "outlined"
                    property var value: undefined
                    id: galleryFilter
                    onClicked: filterSheet.showFilterSheet("Stage",
                        [{ value: "open", label: "Open" }, { value: "won", label: "Won" }, { value: "lost", label: "Lost" }],
                        galleryFilter.value, function(choice) { if (choice) galleryFilter.value = choice.value })
                }
                CrmListSection {
                    width: 360
                    height: 120
                    filterAction: function() { filterActive = !filterActive }
                    list: Rectangle { color: Theme.surfaceContainer; radius: 12 }
                }
            }
            Section {
                title: "Detail page"
                DetailScaffold {
                    width: 420
                    height: 560
                    value: ({ loading: false, hasValue: true, hasError: false, error: "", errorKind: "" })
                    record: ({ name: "CRM-LEAD-0042", title: "Asel Nurlanovna", company: "Furniture Hub",
                               phone: "+7 701 555 12 34", email: "asel@example.kz", city: "" })
                    builder: Component {
                        Column {
                            property var record
                            DetailHeader {
                                width: parent.width
                                heroId: Routes.heroTag(record.name)
                                title: record.title
                                subtitle: record.company
                                statusLabel: "Qualified"
                                statusIntent: "success"
                            }
                            DetailActions {
                                width: parent.width
                                ContactAction { iconGlyph: Icon.Call; label: "Call" }
                                ContactAction { iconGlyph: Icon.Mail; label: "E-mail" }
                            }
                            DetailSection {
                                width: parent.width
                                title: "Contact"
                                DetailField { icon: Icon.Call; label: "Phone"; value: record.phone; tapAction: function() {} }
                                DetailField { icon: Icon.Mail; label: "E-mail"; value: record.email }
                                DetailField { icon: Icon.Home; label: "City"; value: record.city }
                            }
                            DetailSection {
                                width: parent.width
                                title: "Never shown"
                                DetailField { icon: Icon.Home; label: "Address"; value: undefined }
                            }
                            DetailEmpty { text: "No activities yet" }
                        }
                    }
                }
                DetailScaffold {
                    width: 420
                    height: 300
                    value: ({ loading: false, hasValue: false, hasError: true, error: "", errorKind: "network" })
                    refreshAction: function() {}
                }
            }
            Section {
                title: "Assistant quality check"
                AssistantCheckSection { width: 360; preview: ({ state: "data", report: {} }) }
                AssistantCheckSection { width: 360; preview: ({ state: "data", report: root.checkRun("running") }) }
                AssistantCheckSection { width: 360; preview: ({ state: "data", report: root.checkRun("completed") }) }
                AssistantCheckSection { width: 360; preview: ({ state: "data", report: { status: "failed", reason: "The assistant model did not answer." } }) }
                AssistantCheckSection { width: 360; preview: ({ state: "data", report: root.checkRun("running"), timedOut: true }) }
                AssistantCheckSection { width: 360; preview: ({ state: "error", error: "Gateway timeout", report: {} }) }
            }
            Section {
                title: "Assistant conversation"
                ChatSamples { width: 560 }
            }
            Section {
                title: "Hero title"
                HeroTitle { width: 320; text: "Asel Nurlanovna, Furniture Hub"; textStyle: Theme.titleMedium; lineLimit: 1 }
                HeroTitle { width: 320; text: "Asel Nurlanovna, Furniture Hub"; textStyle: Theme.headlineMedium }
            }
        }
    }

    AppMenu {
        id: menu
        x: root.width - width - 24
        y: 24
        AppMenuItem { text: "Refresh"; iconGlyph: Icon.Refresh }
        AppMenuItem { text: "Share"; iconGlyph: Icon.Share }
        AppMenuItem { text: "Delete"; iconGlyph: Icon.Delete; destructive: true }
    }
    AppDialog {
        id: dialog
        title: "Delete the draft?"
        parent: root
        anchors.centerIn: root
        AppText { width: dialog.availableWidth; text: "The draft and its photos are removed from this device."; color: Theme.onSurfaceVariant }
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            padding: 16
            background: null
            AppButton { text: "Cancel"; variant: "text"; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
            AppButton { text: "Delete"; variant: "text"; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
        }
    }
    AppFilterSheet {
        id: filterSheet
        parent: root
    }
    AppBottomSheet {
        id: sheet
        parent: root
        Column {
            width: parent.width
            padding: 24
            topPadding: 0
            spacing: 8
            AppText { text: "Filter"; textStyle: Theme.titleLarge }
            AppRadioButton { text: "All"; checked: true }
            AppRadioButton { text: "Open" }
            AppRadioButton { text: "Closed" }
        }
    }
}
