import QtQuick
import QtQuick.Layouts
import Tavrin

// The order's design: where it stands (not assigned, in progress, accepted or overdue), who draws
// it and by when, and, before anyone does, the form that puts a designer on it. Its own read shows
// a busy indicator the first time and an error view with "Try again" when it fails.
//   OrderDesignSection { width: page.width; orderName: root.orderName }
StateView {
    id: root
    property string orderName

    objectName: "orderDesignSection"
    phase: design.phase

    OrderDesignViewModel {
        id: design
        orderName: root.orderName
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
        errorKind: design.state.errorKind
        error: design.state.error
        retryAction: function() { design.retry() }
    }

    content: AppCard {
        objectName: "orderDesignCard"
        width: root.width

        ColumnLayout {
            width: parent.width
            spacing: Theme.space.m

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s
                AppText {
                    Layout.fillWidth: true
                    text: L.orderDesignTitle
                    textStyle: { const s = Theme.titleMedium; s.weight = 700; return s }
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                }
                StatusChip {
                    objectName: "orderDesignChip"
                    label: design.chipLabel
                    intent: design.chipIntent
                }
            }

            OrderErrorNotice {
                Layout.fillWidth: true
                visible: design.error.length > 0
                message: design.error
            }

            AppText {
                objectName: "orderDesignHint"
                Layout.fillWidth: true
                visible: design.status === "notAssigned" && !design.formOpen
                text: L.orderDesignRequiredHint
                textStyle: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            AppButton {
                objectName: "orderDesignOpenForm"
                visible: design.status === "notAssigned" && !design.formOpen
                text: L.orderDesignAssign
                iconGlyph: Icon.AccountCircle
                onClicked: design.openForm()
            }
            StaffAssignmentForm {
                Layout.fillWidth: true
                visible: design.status === "notAssigned" && design.formOpen
                form: design
                memberLabel: L.orderDesignDesigner
                dayTitle: L.orderDesignDueDate
                dayMissing: L.orderDesignSpecifyDueDate
                submitText: L.orderDesignAssign
            }

            OrderFieldRow {
                objectName: "orderDesignDesigner"
                Layout.fillWidth: true
                visible: design.status !== "notAssigned" && design.designerRow !== undefined
                icon: Icon.AccountCircle
                text: design.designerRow || ""
            }
            OrderFieldRow {
                objectName: "orderDesignDueDate"
                Layout.fillWidth: true
                visible: design.status !== "notAssigned" && design.dueDateRow !== undefined
                icon: Icon.Schedule
                text: design.dueDateRow || ""
                intent: design.late ? "danger" : ""
            }
        }
    }
}
