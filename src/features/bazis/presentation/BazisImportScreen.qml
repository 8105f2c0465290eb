import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Tavrin

// "Bazis Specification" at "/bazis-import?sales_order=": pick a Bazis export, see what the server
// read from it, create the products' bills of materials for the order, read what was made, start over.
// BazisImportViewModel decides which view shows and every text; this file only lays them out.
AppScreen {
    id: screen
    // Handed by the router: `route.args.salesOrder` (undefined without the parameter).
    property var route: ({})

    objectName: "BazisImportScreen"
    title: L.bazisTitle
    subtitle: L.bazisSubtitle

    BazisImportViewModel {
        id: bazis
        salesOrder: screen.route && screen.route.args ? screen.route.args.salesOrder : undefined
    }

    ExportPickerDialogs {
        id: dialogs
        onOpenRequested: files.open()
    }

    FileDialog {
        id: files
        title: L.bazisFileDialogTitle
        fileMode: FileDialog.OpenFile
        nameFilters: [L.bazisExportFiles + " (*.xml *.txt *.XML *.TXT)"]
        onAccepted: dialogs.chosen(selectedFiles)
        onRejected: dialogs.chosen([])
    }

    actions: [
        AppIconButton {
            objectName: "bazisStartOverAction"
            visible: bazis.canStartOver
            iconGlyph: Icon.Refresh
            tooltip: L.bazisSelectAnotherFile
            onClicked: bazis.startOver()
        }
    ]

    AppScrollPage {
        id: page
        objectName: "bazisBody"
        anchors.fill: parent
        spacing: Theme.space.m
        bottomMargin: Theme.space.xxl

        // Reading the export: nothing to pick meanwhile.
        ColumnLayout {
            objectName: "bazisInspecting"
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.xxxl
            visible: bazis.situation === "inspecting"
            spacing: Theme.space.l
            AppBusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                scale: 2
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: L.bazisReadingExport
                textStyle: Theme.titleMedium
                color: Theme.onSurface
            }
        }

        Loader {
            Layout.fillWidth: true
            active: bazis.situation === "choosing"
            visible: active
            sourceComponent: promptView
        }
        Loader {
            Layout.fillWidth: true
            active: bazis.situation === "preview" || bazis.situation === "importing"
            visible: active
            sourceComponent: previewView
        }
        Loader {
            Layout.fillWidth: true
            active: bazis.situation === "imported"
            visible: active
            sourceComponent: successView
        }
    }

    Component {
        id: promptView
        Entrance {
            id: prompt
            objectName: "bazisPrompt"
            implicitHeight: promptColumn.implicitHeight
            ColumnLayout {
                id: promptColumn
                width: prompt.width
                spacing: Theme.space.m
                InlineErrorBox {
                    objectName: "bazisInspectError"
                    Layout.fillWidth: true
                    message: bazis.inspectError
                }
                AppCard {
                    Layout.fillWidth: true
                    padding: Theme.space.xxl
                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.space.m
                        Rectangle {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: 64
                            implicitHeight: 64
                            radius: 32
                            color: Theme.primaryContainer
                            AppIcon {
                                anchors.centerIn: parent
                                icon: Icon.AttachFile
                                size: 28
                                color: Theme.onPrimaryContainer
                            }
                        }
                        AppText {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: L.bazisTitle
                            textStyle: { const s = Theme.titleLarge; s.weight = 700; return s }
                            color: Theme.onSurface
                        }
                        AppText {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: L.bazisPickHint
                            textStyle: Theme.bodyMedium
                            color: Theme.onSurfaceVariant
                        }
                        AppButton {
                            objectName: "bazisSelectFile"
                            Layout.alignment: Qt.AlignHCenter
                            Layout.topMargin: Theme.space.s
                            iconGlyph: Icon.AttachFile
                            text: L.bazisSelectFile
                            enabled: !bazis.picking
                            onClicked: bazis.pickFile()
                        }
                    }
                }
            }
        }
    }

    Component {
        id: previewView
        Entrance {
            id: preview
            objectName: "bazisPreview"
            implicitHeight: previewColumn.implicitHeight
            ColumnLayout {
                id: previewColumn
                width: preview.width
                spacing: Theme.space.m

                // The file's name and the server's counts.
                Rectangle {
                    id: header
                    objectName: "bazisFileHeader"
                    Layout.fillWidth: true
                    implicitHeight: headerColumn.implicitHeight + 2 * Theme.space.m
                    radius: Theme.space.m
                    color: Theme.surfaceContainerHighest
                    border.width: 1
                    border.color: Theme.outlineVariant
                    ColumnLayout {
                        id: headerColumn
                        x: Theme.space.m
                        y: Theme.space.m
                        width: header.width - 2 * Theme.space.m
                        spacing: Theme.space.xs
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.space.s
                            AppIcon {
                                icon: Icon.AttachFile
                                size: 20
                                color: Theme.primary
                            }
                            AppText {
                                objectName: "bazisFileName"
                                Layout.fillWidth: true
                                text: bazis.fileName
                                textStyle: { const s = Theme.bodyLarge; s.weight = 700; return s }
                                color: Theme.onSurface
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                wrapMode: Text.NoWrap
                            }
                            AppButton {
                                objectName: "bazisHeaderPick"
                                visible: bazis.headerPicks
                                variant: "text"
                                text: L.bazisSelectAnotherFile
                                enabled: !bazis.picking
                                onClicked: bazis.pickFile()
                            }
                        }
                        AppText {
                            objectName: "bazisSummary"
                            Layout.fillWidth: true
                            text: bazis.summary
                            textStyle: Theme.bodySmall
                            color: Theme.onSurfaceVariant
                        }
                    }
                }

                Repeater {
                    model: bazis.previewProducts
                    delegate: BazisProductPreviewCard {
                        required property var card
                        content: card
                    }
                }

                InlineErrorBox {
                    objectName: "bazisImportError"
                    Layout.fillWidth: true
                    message: bazis.importError
                }

                // While importing the label stays, with the progress where the icon was.
                AppButton {
                    id: create
                    objectName: "bazisCreate"
                    Layout.fillWidth: true
                    readonly property bool importing: bazis.situation === "importing"
                    iconGlyph: importing ? 0 : Icon.Check
                    enabled: !importing
                    text: importing ? L.bazisCreatingSpecification : L.bazisCreateSpecification
                    onClicked: bazis.importSpecification()
                    AppBusyIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.space.l
                        visible: create.importing
                        color: create.contentColor
                    }
                }
            }
        }
    }

    Component {
        id: successView
        Entrance {
            id: success
            objectName: "bazisSuccess"
            implicitHeight: successColumn.implicitHeight
            ColumnLayout {
                id: successColumn
                width: success.width
                spacing: Theme.space.m

                Rectangle {
                    objectName: "bazisPrepared"
                    Layout.fillWidth: true
                    implicitHeight: preparedRow.implicitHeight + 2 * Theme.space.l
                    radius: Theme.space.m
                    color: Theme.primaryContainer
                    RowLayout {
                        id: preparedRow
                        x: Theme.space.l
                        y: Theme.space.l
                        width: parent.width - 2 * Theme.space.l
                        spacing: Theme.space.m
                        AppIcon {
                            icon: Icon.Check
                            size: 24
                            color: Theme.onPrimaryContainer
                        }
                        AppText {
                            Layout.fillWidth: true
                            text: L.bazisSpecificationPrepared
                            textStyle: { const s = Theme.titleMedium; s.weight = 700; return s }
                            color: Theme.onPrimaryContainer
                        }
                    }
                }

                // Previewed products the answer does not report: nothing is left out silently.
                Rectangle {
                    id: unreported
                    objectName: "bazisUnreported"
                    Layout.fillWidth: true
                    visible: bazis.unreportedProducts.length > 0
                    implicitHeight: unreportedColumn.implicitHeight + 2 * Theme.space.m
                    radius: Theme.space.m
                    color: Theme.alpha(Theme.warning, 0.12)
                    border.width: 1
                    border.color: Theme.alpha(Theme.warning, 0.4)
                    ColumnLayout {
                        id: unreportedColumn
                        x: Theme.space.m
                        y: Theme.space.m
                        width: unreported.width - 2 * Theme.space.m
                        spacing: Theme.space.xs
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.space.s
                            AppIcon {
                                Layout.alignment: Qt.AlignTop
                                icon: Icon.Error
                                size: 20
                                color: Theme.warning
                            }
                            AppText {
                                Layout.fillWidth: true
                                text: L.bazisUnreportedProducts
                                textStyle: { const s = Theme.bodyMedium; s.weight = 700; return s }
                                color: Theme.onSurface
                            }
                        }
                        Repeater {
                            model: bazis.unreportedProducts
                            delegate: AppText {
                                required property string modelData
                                Layout.fillWidth: true
                                Layout.leftMargin: Theme.space.xxl
                                text: "• " + modelData
                                textStyle: Theme.bodyMedium
                                color: Theme.onSurface
                            }
                        }
                    }
                }

                Repeater {
                    model: bazis.importedProducts
                    delegate: BazisImportedProductCard {
                        required property var card
                        content: card
                    }
                }

                AppButton {
                    objectName: "bazisUploadAnother"
                    Layout.alignment: Qt.AlignHCenter
                    variant: "outlined"
                    iconGlyph: Icon.Add
                    text: L.bazisUploadAnother
                    onClicked: bazis.startOver()
                }
            }
        }
    }
}
