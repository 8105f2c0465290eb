import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The enquiry pipeline: the recent captures, a choice among them when there are several, and the
// shown capture's way from the customer's words to a production order, step by step.
AppScreen {
    id: screen
    objectName: "EnquiryZuriScreen"
    property var route
    title: L.enquiryZuriTitle
    subtitle: L.enquiryZuriSubtitle

    EnquiryZuriViewModel { id: flow }

    StateView {
        anchors.fill: parent
        phase: flow.phase

        loading: AppBusyIndicator {
            anchors.centerIn: parent
        }

        error: ErrorView {
            anchors.fill: parent
            errorKind: flow.state.errorKind
            error: flow.state.error
            retryAction: function() { flow.retry() }
        }

        empty: ColumnLayout {
            objectName: "enquiryEmptyView"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.space.xxl, 480)
            spacing: Theme.space.m
            StateIllustration {
                Layout.alignment: Qt.AlignHCenter
                compact: true
                icon: Icon.Inbox
            }
            AppText {
                Layout.fillWidth: true
                text: L.enquiryZuriEmptyTitle
                textStyle: { const s = Theme.titleLarge; s.weight = 700; return s }
                color: Theme.onSurface
                horizontalAlignment: Text.AlignHCenter
            }
            AppText {
                Layout.fillWidth: true
                text: L.enquiryZuriEmptyMessage
                textStyle: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
            }
        }

        content: AppScrollPage {
            id: page
            anchors.fill: parent
            maximumContentWidth: 720
            bottomMargin: Theme.space.xxl

            AppText {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.space.xs
                visible: flow.selectable
                text: L.enquiryZuriSelectCapture
                textStyle: Theme.labelMedium
                color: Theme.onSurfaceVariant
                Accessible.ignored: true
            }
            AppDropdownField {
                objectName: "captureSelector"
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.space.l
                visible: flow.selectable
                label: L.enquiryZuriSelectCapture
                leadingGlyph: Icon.PersonSearch
                model: flow.captures
                textRole: "label"
                valueRole: "value"
                currentIndex: flow.shownIndex
                onActivated: (index) => flow.select(valueAt(index))
            }

            EnquiryPipelineBody {
                Layout.fillWidth: true
                capture: flow.shownCapture
            }
        }
    }
}
