import QtQuick
import QtQuick.Layouts
import Tavrin

// The order's installation: held back with a notice until something has shipped, then the form
// that schedules the installer or crew and the day; once scheduled, who and when (the date in the
// danger colour when overdue) and "Installation completed", which asks for the crew's notes; once
// done, the finished box with those notes. Its own read shows a busy indicator the first time and
// an error view with "Try again" when it fails.
//   OrderInstallationSection { width: page.width; orderName: root.orderName }
StateView {
    id: root
    property string orderName

    objectName: "orderInstallationSection"
    phase: installation.phase

    OrderInstallationViewModel {
        id: installation
        orderName: root.orderName
    }

    OrderInstallationCompleteDialog {
        id: completeDialog
        onCompleted: (notes) => installation.complete(notes)
    }

    loading: Item {
        width: root.width
        implicitHeight: busy.height + 2 * Theme.space.l
        AppBusyIndicator {
            id: busy
            anchors.centerIn: parent
        }
    }

    error: ErrorView {
        width: root.width
        compact: true
        errorKind: installation.state.errorKind
        error: installation.state.error
        retryAction: function() { installation.retry() }
    }

    content: AppCard {
        objectName: "orderInstallationCard"
        width: root.width

        ColumnLayout {
            width: parent.width
            spacing: Theme.space.m

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s
                AppText {
                    Layout.fillWidth: true
                    text: L.orderInstallationTitle
                    textStyle: { const s = Theme.titleMedium; s.weight = 700; return s }
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                }
                StatusChip {
                    objectName: "orderInstallationChip"
                    label: installation.chipLabel
                    intent: installation.chipIntent
                }
            }

            InlineErrorBox {
                Layout.fillWidth: true
                message: installation.error
            }

            // Nothing shipped yet: the notice alone, no way to schedule.
            Rectangle {
                objectName: "orderInstallationShipFirst"
                visible: installation.body === "shipFirst"
                Layout.fillWidth: true
                implicitHeight: shipFirstRow.implicitHeight + 2 * Theme.space.m
                radius: 8
                color: Theme.surfaceContainerHigh
                border.width: 1
                border.color: Theme.alpha(Theme.outline, 0.24)
                Accessible.role: Accessible.StaticText
                Accessible.name: L.orderInstallationShipFirst
                RowLayout {
                    id: shipFirstRow
                    anchors.fill: parent
                    anchors.margins: Theme.space.m
                    spacing: Theme.space.s
                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        icon: Icon.Info
                        size: 20
                        color: Theme.primary
                        Accessible.ignored: true
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: L.orderInstallationShipFirst
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                }
            }

            AppText {
                objectName: "orderInstallationShippedHint"
                Layout.fillWidth: true
                visible: installation.body === "schedule" && !installation.formOpen
                text: L.orderInstallationShippedHint
                textStyle: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            AppButton {
                objectName: "orderInstallationOpenForm"
                visible: installation.body === "schedule" && !installation.formOpen
                text: L.orderInstallationSchedule
                iconGlyph: Icon.Handyman
                onClicked: installation.openForm()
            }
            // Made when it first opens, and kept: most orders never show it.
            Loader {
                readonly property bool open: installation.body === "schedule" && installation.formOpen
                property bool made: false
                Layout.fillWidth: true
                active: open || made
                onActiveChanged: if (active) made = true
                visible: open
                sourceComponent: StaffAssignmentForm {
                    form: installation
                    memberLabel: L.orderInstallationInstaller
                    dayTitle: L.orderInstallationDate
                    dayMissing: L.orderInstallationSpecifyDate
                    submitText: L.orderInstallationSchedule
                }
            }

            OrderFieldRow {
                objectName: "orderInstallationInstaller"
                Layout.fillWidth: true
                visible: installation.body === "scheduled" && installation.installerRow !== undefined
                icon: Icon.Handyman
                text: installation.installerRow || ""
            }
            OrderFieldRow {
                objectName: "orderInstallationDate"
                Layout.fillWidth: true
                visible: installation.body === "scheduled" && installation.dateRow !== undefined
                icon: Icon.Schedule
                text: installation.dateRow || ""
                intent: installation.late ? "danger" : ""
            }
            AppButton {
                objectName: "orderInstallationComplete"
                visible: installation.body === "scheduled"
                text: L.orderInstallationCompleted
                iconGlyph: Icon.CheckCircle
                busy: installation.busy
                enabled: !installation.busy
                onClicked: completeDialog.open()
            }

            // Done: who, when, and the crew's notes when they left any.
            Rectangle {
                objectName: "orderInstallationDone"
                visible: installation.body === "completed"
                Layout.fillWidth: true
                implicitHeight: doneColumn.implicitHeight + 2 * Theme.space.l
                radius: 12
                color: Theme.alpha(Theme.primaryContainer, 0.12)
                border.width: 1
                border.color: Theme.alpha(Theme.primary, 0.24)

                ColumnLayout {
                    id: doneColumn
                    anchors.fill: parent
                    anchors.margins: Theme.space.l
                    spacing: Theme.space.s

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.space.s
                        AppIcon {
                            icon: Icon.CheckCircle
                            size: 24
                            color: Theme.primary
                            Accessible.ignored: true
                        }
                        AppText {
                            Layout.fillWidth: true
                            text: L.orderInstallationDone
                            textStyle: { const s = Theme.titleMedium; s.weight = 700; return s }
                            color: Theme.onSurface
                            wrapMode: Text.Wrap
                        }
                    }
                    AppText {
                        objectName: "orderInstallationDoneInstaller"
                        Layout.fillWidth: true
                        visible: installation.installerRow !== undefined
                        text: installation.installerRow || ""
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                    AppText {
                        objectName: "orderInstallationDoneDate"
                        Layout.fillWidth: true
                        visible: installation.dateRow !== undefined
                        text: installation.dateRow || ""
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                    Rectangle {
                        objectName: "orderInstallationNotes"
                        visible: installation.notes !== undefined
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.space.xs
                        implicitHeight: notesRow.implicitHeight + 2 * Theme.space.m
                        radius: 8
                        color: Theme.surfaceContainer
                        RowLayout {
                            id: notesRow
                            anchors.fill: parent
                            anchors.margins: Theme.space.m
                            spacing: Theme.space.s
                            AppIcon {
                                Layout.alignment: Qt.AlignTop
                                icon: Icon.Chat
                                size: 18
                                color: Theme.onSurfaceVariant
                                Accessible.ignored: true
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Theme.space.xxs
                                AppText {
                                    Layout.fillWidth: true
                                    text: L.orderInstallationCrewNotes
                                    textStyle: { const s = Theme.labelMedium; s.weight = 700; return s }
                                    color: Theme.onSurfaceVariant
                                    wrapMode: Text.Wrap
                                }
                                AppText {
                                    objectName: "orderInstallationNotesText"
                                    Layout.fillWidth: true
                                    text: installation.notes || ""
                                    textStyle: Theme.bodyMedium
                                    color: Theme.onSurface
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
