import QtQuick
import QtQuick.Layouts
import Tavrin

// The order's design: where it stands (not assigned, in progress, accepted or overdue), who draws
// it and by when, and, before anyone does, the form that puts a designer on it; then the drawing
// files, "Attach drawing" and "Accept design"; once accepted, a box with the same facts and the way
// to the design import (the Bazis button). Its own read shows a busy indicator the first time
// and an error view with "Try again" when it fails.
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

            InlineErrorBox {
                Layout.fillWidth: true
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
            // Made when it first opens, and kept: most orders never show it.
            Loader {
                readonly property bool open: design.status === "notAssigned" && design.formOpen
                property bool made: false
                Layout.fillWidth: true
                active: open || made
                onActiveChanged: if (active) made = true
                visible: open
                sourceComponent: StaffAssignmentForm {
                    form: design
                    memberLabel: L.orderDesignDesigner
                    dayTitle: L.orderDesignDueDate
                    dayMissing: L.orderDesignSpecifyDueDate
                    submitText: L.orderDesignAssign
                }
            }

            OrderFieldRow {
                objectName: "orderDesignDesigner"
                Layout.fillWidth: true
                visible: design.status === "assigned" && design.designerRow !== undefined
                icon: Icon.AccountCircle
                text: design.designerRow || ""
            }
            OrderFieldRow {
                objectName: "orderDesignDueDate"
                Layout.fillWidth: true
                visible: design.status === "assigned" && design.dueDateRow !== undefined
                icon: Icon.Schedule
                text: design.dueDateRow || ""
                intent: design.late ? "danger" : ""
            }

            // In progress: the files, then the acceptance.
            RowLayout {
                Layout.fillWidth: true
                visible: design.status === "assigned"
                spacing: Theme.space.s
                AppText {
                    objectName: "orderDesignFilesCaption"
                    Layout.fillWidth: true
                    text: design.filesCaption
                    textStyle: { const s = Theme.titleSmall; s.weight = 700; return s }
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                }
                AppButton {
                    objectName: "orderDesignAttach"
                    variant: "outlined"
                    text: L.orderDesignAttachDrawing
                    iconGlyph: Icon.AttachFile
                    onClicked: attachDialog.openWith(design.defaultFileName)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: design.status === "assigned" && design.files.length > 0
                spacing: Theme.space.xs
                Repeater {
                    model: design.status === "assigned" ? design.files : []
                    delegate: attachmentTile
                }
            }
            Rectangle {
                objectName: "orderDesignDrawingExpected"
                Layout.fillWidth: true
                visible: design.status === "assigned" && design.files.length === 0
                implicitHeight: expectedRow.implicitHeight + 2 * Theme.space.m
                radius: 8
                color: Theme.surfaceContainerHighest
                border.width: 1
                border.color: Theme.alpha(Theme.outline, 0.24)
                Accessible.role: Accessible.StaticText
                Accessible.name: L.orderDesignDrawingExpected
                RowLayout {
                    id: expectedRow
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
                        text: L.orderDesignDrawingExpected
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                }
            }
            AppButton {
                objectName: "orderDesignAccept"
                visible: design.status === "assigned"
                text: L.orderDesignAccept
                iconGlyph: Icon.Check
                busy: design.busy
                enabled: !design.busy
                onClicked: design.accept()
            }

            // Accepted: one box with the facts, the files and the way on.
            Rectangle {
                objectName: "orderDesignAcceptedBox"
                Layout.fillWidth: true
                visible: design.status === "delivered"
                implicitHeight: acceptedColumn.implicitHeight + 2 * Theme.space.l
                radius: 12
                color: Theme.alpha(Theme.primaryContainer, 0.12)
                border.width: 1
                border.color: Theme.alpha(Theme.primary, 0.24)

                ColumnLayout {
                    id: acceptedColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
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
                            text: L.orderDesignAccepted
                            textStyle: { const s = Theme.titleMedium; s.weight = 700; return s }
                            color: Theme.onSurface
                            wrapMode: Text.Wrap
                        }
                    }
                    AppText {
                        objectName: "orderDesignAcceptedDesigner"
                        Layout.fillWidth: true
                        visible: design.designerRow !== undefined
                        text: design.designerRow || ""
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                    }
                    AppText {
                        objectName: "orderDesignAcceptedDueDate"
                        Layout.fillWidth: true
                        visible: design.dueDateRow !== undefined
                        text: design.dueDateRow || ""
                        textStyle: Theme.bodyMedium
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                    }
                    AppText {
                        objectName: "orderDesignAcceptedFilesCaption"
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.space.xs
                        text: design.filesCaption
                        textStyle: { const s = Theme.labelLarge; s.weight = 700; return s }
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        visible: design.files.length > 0
                        spacing: Theme.space.xs
                        Repeater {
                            model: design.status === "delivered" ? design.files : []
                            delegate: attachmentTile
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        Layout.topMargin: Theme.space.xs
                        spacing: Theme.space.s
                        AppButton {
                            objectName: "orderDesignAttachMore"
                            variant: "outlined"
                            text: L.orderDesignAttachDrawing
                            iconGlyph: Icon.AttachFile
                            onClicked: attachDialog.openWith(design.defaultFileName)
                        }
                        AppButton {
                            objectName: "orderDesignBazis"
                            variant: "outlined"
                            text: L.orderDesignBazisSpecification
                            iconGlyph: Icon.Layers
                            onClicked: root.Navigation.push(design.bazisImportPath)
                        }
                    }
                }
            }
        }

        OrderDesignAttachDialog {
            id: attachDialog
            onAttached: (fileName, fileUrl) => design.attachDrawing(fileName, fileUrl)
        }
    }

    // One drawing file: its name on one line, cut with an ellipsis.
    Component {
        id: attachmentTile
        Rectangle {
            required property string modelData
            Layout.fillWidth: true
            implicitHeight: tileRow.implicitHeight + 2 * Theme.space.s
            radius: 8
            color: Theme.surfaceContainer
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData
            RowLayout {
                id: tileRow
                anchors.fill: parent
                anchors.leftMargin: Theme.space.m
                anchors.rightMargin: Theme.space.m
                anchors.topMargin: Theme.space.s
                anchors.bottomMargin: Theme.space.s
                spacing: Theme.space.s
                AppIcon {
                    icon: Icon.AttachFile
                    size: 18
                    color: Theme.onSurfaceVariant
                    Accessible.ignored: true
                }
                AppText {
                    Layout.fillWidth: true
                    text: modelData
                    textStyle: Theme.bodyMedium
                    color: Theme.onSurface
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
            }
        }
    }
}
