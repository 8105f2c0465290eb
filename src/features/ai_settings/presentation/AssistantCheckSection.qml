import QtQuick
import QtQuick.Layouts
import Tavrin

// The assistant's quality check: start a run, follow it while the server works, read the outcome.
// Everything it shows is decided by AssistantCheckViewModel; this file only lays it out.
AppCard {
    id: root
    // Developer gallery and component tests only: a fixed state (see AssistantCheckViewModel.preview).
    property var preview: ({})
    readonly property AssistantCheckViewModel check: checkModel
    readonly property real availableWidth: width - 2 * horizontalPadding

    AssistantCheckViewModel {
        id: checkModel
        preview: root.preview
    }

    component ErrorBox: Rectangle {
        id: box
        property string message
        property bool busy
        signal retry()
        objectName: "assistantCheckErrorBox"
        implicitHeight: boxColumn.implicitHeight + 24
        radius: 12
        color: Theme.alpha(Theme.error, 0.08)
        border.width: 1
        border.color: Theme.alpha(Theme.error, 0.24)

        ColumnLayout {
            id: boxColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: Theme.space.xs
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s
                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    icon: Icon.Error
                    size: 20
                    color: Theme.error
                }
                AppText {
                    objectName: "assistantCheckErrorText"
                    Layout.fillWidth: true
                    text: box.message
                    textStyle: Theme.bodyMedium
                    color: Theme.error
                }
            }
            AppButton {
                objectName: "assistantCheckTryAgain"
                Layout.alignment: Qt.AlignRight
                variant: "text"
                iconGlyph: Icon.Refresh
                text: L.assistantCheckTryAgain
                enabled: !box.busy
                onClicked: box.retry()
            }
        }
    }

    component ScenarioRow: RowLayout {
        id: row
        required property string name
        required property bool passed
        required property string detail
        // The widest a duration or reason may grow before it wraps; the name takes the rest.
        property real detailWidth: 160
        spacing: Theme.space.s
        AppIcon {
            Layout.alignment: Qt.AlignTop
            // Level with the middle of the name's first line.
            Layout.topMargin: (Theme.bodyMedium.lineHeight - size) / 2
            icon: row.passed ? Icon.Check : Icon.Close
            size: 18
            color: row.passed ? Theme.status["success"] : Theme.error
            Accessible.ignored: false
            Accessible.role: Accessible.Graphic
            Accessible.name: row.passed ? L.assistantCheckPassedRow : L.assistantCheckFailedRow
        }
        AppText {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            text: row.name
            textStyle: Theme.bodyMedium
            color: Theme.onSurface
        }
        AppText {
            visible: text !== ""
            Layout.maximumWidth: row.detailWidth
            Layout.alignment: Qt.AlignTop
            // Level with the name's first line, which is set in a larger style.
            Layout.topMargin: (Theme.bodyMedium.lineHeight - Theme.bodySmall.lineHeight) / 2
            text: row.detail
            horizontalAlignment: Text.AlignRight
            textStyle: {
                if (row.passed)
                    return Theme.tabular(Theme.bodySmall)
                const s = Theme.bodySmall
                s.weight = 500
                return s
            }
            color: row.passed ? Theme.onSurfaceVariant : Theme.error
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.space.m

        // The button stands beside the title while both fit in either state, else below it.
        GridLayout {
            id: header
            Layout.fillWidth: true
            columns: fitsBeside ? 2 : 1
            columnSpacing: Theme.space.m
            rowSpacing: Theme.space.s
            readonly property real widestButton: Math.max(runMetrics.advanceWidth, runningMetrics.advanceWidth + 28)
                                                 + 2 * Theme.buttonPaddingX
            readonly property bool fitsBeside: titleMetrics.advanceWidth + widestButton + columnSpacing <= root.availableWidth
            TextMetrics { id: titleMetrics; font: Theme.titleMedium.font; text: L.assistantCheckTitle }
            TextMetrics { id: runMetrics; font: Theme.labelLarge.font; text: L.assistantCheckRun }
            TextMetrics { id: runningMetrics; font: Theme.labelLarge.font; text: L.assistantCheckRunning }

            AppText {
                Layout.fillWidth: true
                text: L.assistantCheckTitle
                textStyle: Theme.titleMedium
                color: Theme.onSurface
                Accessible.role: Accessible.Heading
            }
            AppButton {
                id: runButton
                objectName: "assistantCheckRun"
                Layout.alignment: header.fitsBeside ? Qt.AlignRight | Qt.AlignVCenter : Qt.AlignLeft
                variant: "tonal"
                enabled: !checkModel.busy
                text: checkModel.running ? L.assistantCheckRunning : L.assistantCheckRun
                onClicked: checkModel.run()
                contentItem: Item {
                    implicitWidth: runContent.implicitWidth
                    implicitHeight: runContent.implicitHeight
                    Row {
                        id: runContent
                        anchors.centerIn: parent
                        spacing: Theme.space.s
                        AppBusyIndicator {
                            visible: checkModel.running
                            color: runButton.contentColor
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        AppText {
                            text: runButton.text
                            textStyle: Theme.labelLarge
                            color: runButton.contentColor
                            maximumLineCount: 1
                            wrapMode: Text.NoWrap
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }

        // Indeterminate: the server gives no progress of its own.
        Rectangle {
            objectName: "assistantCheckProgress"
            visible: checkModel.running
            Layout.fillWidth: true
            implicitHeight: 4
            radius: 2
            clip: true
            color: Theme.alpha(Theme.primary, 0.16)
            Accessible.role: Accessible.ProgressBar
            Accessible.name: L.assistantCheckProgress
            Rectangle {
                id: sweep
                width: parent.width * 0.35
                height: parent.height
                radius: 2
                color: Theme.primary
                NumberAnimation on x {
                    from: -sweep.width
                    to: sweep.parent.width
                    duration: 1400
                    loops: Animation.Infinite
                    running: checkModel.running && !Motion.reducedMotion
                }
            }
        }

        ErrorBox {
            visible: checkModel.body === "error" || checkModel.body === "failed"
            Layout.fillWidth: true
            message: checkModel.errorText
            busy: checkModel.busy
            onRetry: checkModel.run()
        }

        RowLayout {
            objectName: "assistantCheckNotRun"
            visible: checkModel.body === "notRun"
            Layout.fillWidth: true
            spacing: Theme.space.m
            AppIcon {
                Layout.alignment: Qt.AlignTop
                icon: Icon.Info
                size: 20
                color: Theme.onSurfaceVariant
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.space.xxs
                AppText {
                    Layout.fillWidth: true
                    text: L.assistantCheckNotRunTitle
                    textStyle: { const s = Theme.bodyMedium; s.weight = 500; return s }
                    color: Theme.onSurface
                }
                AppText {
                    Layout.fillWidth: true
                    text: L.assistantCheckNotRunMessage
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
            }
        }

        RowLayout {
            objectName: "assistantCheckTimedOut"
            visible: checkModel.body === "timedOut"
            Layout.fillWidth: true
            spacing: Theme.space.m
            AppIcon {
                Layout.alignment: Qt.AlignTop
                icon: Icon.Schedule
                size: 20
                color: Theme.status["warning"]
            }
            AppText {
                Layout.fillWidth: true
                text: L.assistantCheckTimedOut
                textStyle: Theme.bodyMedium
                color: Theme.onSurface
            }
        }

        ColumnLayout {
            objectName: "assistantCheckResults"
            visible: checkModel.showsResults
            Layout.fillWidth: true
            spacing: Theme.space.s
            Repeater {
                model: checkModel.rows
                ScenarioRow {
                    Layout.fillWidth: true
                    detailWidth: root.availableWidth * 0.5
                }
            }
            AppDivider {
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.xs
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.m
                AppText {
                    objectName: "assistantCheckPassed"
                    Layout.fillWidth: true
                    text: checkModel.passedText
                    textStyle: { const s = Theme.bodySmall; s.weight = 600; return s }
                    color: Theme.onSurface
                }
                AppText {
                    objectName: "assistantCheckLastRun"
                    visible: text !== ""
                    text: checkModel.lastRunText
                    textStyle: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }
}
