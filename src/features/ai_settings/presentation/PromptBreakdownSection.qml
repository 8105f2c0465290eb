import QtQuick
import QtQuick.Layouts
import Tavrin

// What the last prompt was made of, in tokens, and how the week's assistant turns were served.
// PromptBreakdownViewModel decides every text; this file only lays it out.
AppCard {
    id: root
    objectName: "promptBreakdown"

    PromptBreakdownViewModel { id: usage }

    component SummaryRow: RowLayout {
        property string label
        property string value
        spacing: Theme.space.m
        AppText {
            Layout.fillWidth: true
            text: parent.label
            textStyle: Theme.bodySmall
            color: Theme.onSurfaceVariant
        }
        AppText {
            text: parent.value
            textStyle: { const s = Theme.tabular(Theme.bodySmall); s.weight = 500; return s }
            color: Theme.onSurface
            wrapMode: Text.NoWrap
        }
    }

    StateView {
        width: parent.width
        phase: usage.phase

        loading: AppBusyIndicator {
            objectName: "promptBreakdownLoading"
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.primary
            Accessible.role: Accessible.ProgressBar
            Accessible.name: L.promptBreakdownTitle
        }

        error: ColumnLayout {
            width: parent.width
            spacing: Theme.space.s
            RowLayout {
                objectName: "promptBreakdownError"
                Layout.fillWidth: true
                spacing: Theme.space.s
                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    icon: Icon.Error
                    size: 20
                    color: Theme.error
                }
                AppText {
                    objectName: "promptBreakdownErrorText"
                    Layout.fillWidth: true
                    text: usage.errorText
                    textStyle: Theme.bodyMedium
                    color: Theme.error
                }
            }
            AppButton {
                objectName: "promptBreakdownTryAgain"
                Layout.alignment: Qt.AlignRight
                variant: "text"
                iconGlyph: Icon.Refresh
                text: L.promptBreakdownTryAgain
                onClicked: usage.retry()
            }
        }

        empty: ColumnLayout {
            width: parent.width
            spacing: Theme.space.s
            AppText {
                Layout.fillWidth: true
                text: L.promptBreakdownTitle
                textStyle: Theme.titleMedium
                color: Theme.onSurface
                Accessible.role: Accessible.Heading
            }
            RowLayout {
                objectName: "promptBreakdownEmpty"
                Layout.fillWidth: true
                spacing: Theme.space.s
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
                        text: L.promptBreakdownNoPrompts
                        textStyle: { const s = Theme.bodyMedium; s.weight = 500; return s }
                        color: Theme.onSurface
                    }
                    AppText {
                        Layout.fillWidth: true
                        text: L.promptBreakdownNoPromptsMessage
                        textStyle: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                    }
                }
            }
        }

        content: ColumnLayout {
            width: parent.width
            spacing: Theme.space.s
            RowLayout {
                Layout.fillWidth: true
                visible: usage.showsBreakdown
                spacing: Theme.space.m
                AppText {
                    Layout.fillWidth: true
                    text: L.promptBreakdownTitle
                    textStyle: Theme.titleMedium
                    color: Theme.onSurface
                    Accessible.role: Accessible.Heading
                }
                AppText {
                    objectName: "promptBreakdownTotal"
                    text: usage.totalText
                    textStyle: { const s = Theme.tabular(Theme.bodyMedium); s.weight = 600; return s }
                    color: Theme.primary
                    wrapMode: Text.NoWrap
                }
            }
            Repeater {
                model: usage.showsBreakdown ? usage.rows : null
                RowLayout {
                    id: itemRow
                    required property string label
                    required property string tokens
                    required property bool heaviest
                    Layout.fillWidth: true
                    spacing: Theme.space.s
                    AppText {
                        objectName: "promptItemLabel"
                        Layout.fillWidth: true
                        text: itemRow.label
                        textStyle: { const s = Theme.bodyMedium; s.weight = itemRow.heaviest ? 600 : 400; return s }
                        color: Theme.onSurface
                    }
                    StatusChip {
                        objectName: "promptItemHeaviest"
                        visible: itemRow.heaviest
                        label: L.promptBreakdownHeaviest
                        announcesStatus: false
                        intent: "warning"
                    }
                    AppText {
                        text: itemRow.tokens
                        textStyle: { const s = Theme.tabular(Theme.bodyMedium); s.weight = itemRow.heaviest ? 600 : 400; return s }
                        color: Theme.onSurface
                        wrapMode: Text.NoWrap
                    }
                }
            }

            AppDivider {
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.xs
                visible: usage.showsWeekly
            }
            AppText {
                Layout.fillWidth: true
                visible: usage.showsWeekly
                text: L.promptBreakdownWeekly
                textStyle: Theme.titleSmall
                color: Theme.onSurface
                Accessible.role: Accessible.Heading
            }
            SummaryRow {
                objectName: "promptTotalTurns"
                Layout.fillWidth: true
                visible: usage.showsWeekly
                label: L.promptBreakdownTotalTurns
                value: usage.totalTurns
            }
            SummaryRow {
                objectName: "promptPrimaryTurns"
                Layout.fillWidth: true
                visible: usage.showsWeekly
                label: L.promptBreakdownPrimary
                value: usage.primaryTurns
            }
            SummaryRow {
                objectName: "promptReserveTurns"
                Layout.fillWidth: true
                visible: usage.showsWeekly
                label: L.promptBreakdownReserve
                value: usage.reserveTurns
            }
            SummaryRow {
                objectName: "promptAverageDuration"
                Layout.fillWidth: true
                visible: usage.showsWeekly
                label: L.promptBreakdownAverage
                value: usage.averageDuration
            }
        }
    }
}
