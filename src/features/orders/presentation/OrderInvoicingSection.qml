import QtQuick
import QtQuick.Layouts
import Tavrin

// The order's invoice, last on the order page: whether one exists (number, total, date, issued or
// paid) and, once the order is submitted and something of it has shipped, the button that has the
// server draft one. A failed read shows in this section alone; the rest of the page stays usable.
//   OrderInvoicingSection { width: parent.width; orderName: root.orderName }
StateView {
    id: section
    property string orderName

    objectName: "orderInvoicing"
    phase: invoicing.phase

    OrderInvoicingViewModel {
        id: invoicing
        orderName: section.orderName
    }
    KitRules { id: rules }

    // A note or notice: the tone's icon and the text on a tinted or outlined box.
    component Notice: Rectangle {
        id: notice
        property string intent: "info"
        property string text
        property color textColor: Theme.onSurfaceVariant
        property bool bold: false
        Layout.fillWidth: true
        implicitHeight: noticeRow.implicitHeight + 2 * Theme.space.m
        radius: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: notice.text
        RowLayout {
            id: noticeRow
            anchors.fill: parent
            anchors.margins: Theme.space.m
            spacing: Theme.space.s
            AppIcon {
                Layout.alignment: Qt.AlignTop
                icon: rules.statusGlyph(notice.intent)
                size: 18
                color: Theme.statusColor(notice.intent)
                Accessible.ignored: true
            }
            AppText {
                Layout.fillWidth: true
                text: notice.text
                textStyle: { const s = Theme.bodyMedium; if (notice.bold) s.weight = 600; return s }
                color: notice.textColor
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
        }
    }

    // One row of the invoice's box: a small icon and the text.
    component InvoiceRow: RowLayout {
        id: line
        property int icon
        property string text
        Layout.fillWidth: true
        spacing: Theme.space.s
        Accessible.role: Accessible.StaticText
        Accessible.name: line.text
        AppIcon {
            icon: line.icon
            size: 14
            color: Theme.onSurfaceVariant
            Accessible.ignored: true
        }
        AppText {
            Layout.fillWidth: true
            text: line.text
            textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
            color: Theme.onSurface
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }

    loading: Item {
        width: parent ? parent.width : 0
        implicitHeight: spinner.height + 2 * Theme.space.xxl
        AppBusyIndicator {
            id: spinner
            anchors.centerIn: parent
        }
    }

    error: ErrorView {
        objectName: "orderInvoicingError"
        width: parent ? parent.width : 0
        height: implicitHeight
        compact: true
        errorKind: invoicing.state.errorKind
        error: invoicing.state.error
        retryAction: function() { invoicing.retry() }
    }

    content: AppCard {
        objectName: "orderInvoicingCard"
        width: parent ? parent.width : 0
        ColumnLayout {
            width: parent.width
            spacing: Theme.space.m

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s
                AppText {
                    Layout.fillWidth: true
                    text: L.orderInvoiceTitle
                    textStyle: { const s = Theme.titleMedium; s.weight = 600; return s }
                    color: Theme.onSurface
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                StatusChip {
                    objectName: "orderInvoiceStatusChip"
                    label: invoicing.statusLabel
                    intent: invoicing.statusIntent
                }
            }

            Notice {
                objectName: "orderInvoicingErrorNotice"
                visible: invoicing.error.length > 0
                intent: "danger"
                text: invoicing.error
                textColor: Theme.error
                color: Theme.alpha(Theme.error, 0.08)
            }

            Notice {
                objectName: "orderInvoicingSuccessNotice"
                visible: invoicing.success.length > 0
                intent: "success"
                text: invoicing.success
                textColor: Theme.primary
                bold: true
                color: Theme.alpha(Theme.primary, 0.08)
            }

            Rectangle {
                objectName: "orderInvoiceBox"
                visible: invoicing.body === "invoice"
                Layout.fillWidth: true
                implicitHeight: rows.implicitHeight + 2 * Theme.space.m
                radius: 8
                color: Theme.surfaceContainerHigh
                ColumnLayout {
                    id: rows
                    anchors.fill: parent
                    anchors.margins: Theme.space.m
                    spacing: Theme.space.xs
                    InvoiceRow { icon: Icon.RequestQuote; text: invoicing.number }
                    InvoiceRow { icon: Icon.RequestQuote; text: invoicing.total }
                    InvoiceRow { visible: invoicing.date.length > 0; icon: Icon.Schedule; text: invoicing.date }
                }
            }

            Notice {
                objectName: "orderInvoiceNote"
                visible: invoicing.note.length > 0
                intent: "info"
                text: invoicing.note
                color: "transparent"
                border.width: 1
                border.color: Theme.outlineVariant
            }

            AppButton {
                objectName: "orderInvoiceIssue"
                visible: invoicing.body === "issue"
                Layout.alignment: Qt.AlignLeft
                text: L.orderInvoiceIssue
                iconGlyph: Icon.RequestQuote
                busy: invoicing.busy
                enabled: !invoicing.busy
                onClicked: invoicing.issue()
            }
        }
    }
}
