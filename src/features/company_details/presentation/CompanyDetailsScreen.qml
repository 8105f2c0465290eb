import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Company details" at "/settings/company": the company's BIN, contacts, legal address and bank
// details, which the server puts on contracts, invoices and waybills. The name is shown only. The
// fields are checked on "Save details" alone; CompanyDetailsViewModel holds their texts, the checks
// and the save.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "CompanyDetailsScreen"
    title: L.companyDetailsTitle
    subtitle: L.companyDetailsSubtitle

    CompanyDetailsViewModel {
        id: company
        // The success notice stands at the window's foot, where the button the person just pressed
        // may be: the form moves up so the button stays in sight above it.
        onSaved: page.keepClearOfNotice(saveButton)
    }

    actions: [
        AppIconButton {
            objectName: "companyDetailsRefreshAction"
            iconGlyph: Icon.Refresh
            tooltip: L.companyDetailsRefresh
            onClicked: company.refresh()
        }
    ]

    // One field: its label above, the kit's field, a help line, and the last check's message below.
    // Saves; when a check fails, the first field that failed takes the focus, which scrolls it into view.
    function submit(fields) {
        if (company.save() || company.saving)
            return
        for (const field of fields) {
            if (field.errorText.length > 0) {
                field.input.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    component CompanyField: ColumnLayout {
        id: fieldRoot
        // The view model's name of the field ("bin", "bankAccount", ...).
        required property string key
        property alias label: input.label
        property alias placeholderText: input.placeholderText
        property alias inputMethodHints: input.inputMethodHints
        property alias readOnly: input.readOnly
        property alias input: input
        property string errorText: ""
        property string helpText: ""

        Layout.fillWidth: true
        spacing: Theme.space.xs

        AppText {
            Layout.fillWidth: true
            text: fieldRoot.label
            textStyle: Theme.labelMedium
            color: fieldRoot.errorText.length > 0 ? Theme.error : Theme.onSurfaceVariant
            Accessible.ignored: true
        }
        AppTextField {
            id: input
            objectName: "companyDetailsField_" + fieldRoot.key
            Layout.fillWidth: true
            errorText: fieldRoot.errorText
            color: readOnly ? Theme.onSurfaceVariant : Theme.onSurface
            Component.onCompleted: text = company.field(fieldRoot.key)
            onTextEdited: company.setField(fieldRoot.key, text)
            Connections {
                target: company
                function onFilled() {
                    const next = company.field(fieldRoot.key)
                    if (input.text !== next)
                        input.text = next
                }
            }
        }
        AppText {
            Layout.fillWidth: true
            visible: fieldRoot.helpText.length > 0
            text: fieldRoot.helpText
            textStyle: Theme.bodySmall
            color: Theme.onSurfaceVariant
        }
        AppText {
            objectName: "companyDetailsFieldError_" + fieldRoot.key
            Layout.fillWidth: true
            visible: fieldRoot.errorText.length > 0
            text: fieldRoot.errorText
            textStyle: Theme.bodySmall
            color: Theme.error
            Accessible.role: Accessible.AlertMessage
        }
    }

    component FieldCard: AppCard {
        default property alias fields: column.data
        Layout.fillWidth: true
        padding: Theme.space.l
        ColumnLayout {
            id: column
            width: parent.width
            spacing: Theme.space.m
        }
    }

    StateView {
        anchors.fill: parent
        phase: company.phase

        loading: ListSkeleton {
            objectName: "companyDetailsLoading"
            anchors.left: parent.left
            anchors.right: parent.right
            count: 5
            rowHeight: 88
        }

        error: ErrorView {
            objectName: "companyDetailsError"
            anchors.fill: parent
            errorKind: company.errorKind
            error: company.error
            retryAction: function() { company.refresh() }
        }

        content: Item {
            anchors.fill: parent

            AppScrollPage {
                id: page
                objectName: "companyDetailsBody"
                anchors.fill: parent
                horizontalMargin: Theme.space.l
                topMargin: Theme.space.m
                // Room under the form for a notice (48 high, 16 above the window's edge), so that the
                // last button can stand above one.
                readonly property real noticeRoom: 5 * Theme.space.l
                bottomMargin: Theme.space.m + noticeRoom
                // Pulled down at any time, also when the form is shorter than the window.
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.DragOverBounds
                // A failed save is told in the box at the top: it is brought into view.
                readonly property string failure: company.failureText
                onFailureChanged: if (failure.length > 0) contentY = 0

                function keepClearOfNotice(item) {
                    const bottom = item.mapToItem(contentItem, 0, item.height).y
                    const clear = contentY + height - noticeRoom
                    if (bottom > clear)
                        contentY = Math.min(Math.max(0, contentHeight - height), contentY + bottom - clear)
                }

                Rectangle {
                    objectName: "companyDetailsDocNote"
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.space.l
                    implicitHeight: noteRow.implicitHeight + 2 * Theme.space.m
                    radius: Theme.space.m
                    color: Theme.alpha(Theme.primary, 0.08)
                    border.width: 1
                    border.color: Theme.alpha(Theme.primary, 0.24)
                    RowLayout {
                        id: noteRow
                        x: Theme.space.m
                        y: Theme.space.m
                        width: parent.width - 2 * Theme.space.m
                        spacing: Theme.space.m
                        AppIcon {
                            Layout.alignment: Qt.AlignTop
                            icon: Icon.Info
                            size: 20
                            color: Theme.primary
                        }
                        AppText {
                            Layout.fillWidth: true
                            text: L.companyDetailsDocNote
                            textStyle: Theme.bodySmall
                            color: Theme.onSurface
                        }
                    }
                }

                InlineErrorBox {
                    objectName: "companyDetailsFailure"
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.space.l
                    message: company.failureText
                }

                SectionLabel { Layout.fillWidth: true; text: L.companyDetailsGeneralSection }
                FieldCard {
                    CompanyField {
                        key: "name"
                        label: L.companyDetailsName
                        placeholderText: L.companyDetailsNameHint
                        helpText: L.companyDetailsNameHelp
                        readOnly: true
                    }
                    CompanyField {
                        id: binField
                        key: "bin"
                        label: L.companyDetailsBin
                        placeholderText: L.companyDetailsBinHint
                        // A hint to on-screen keyboards only: a letter can still be typed, and is refused on saving.
                        inputMethodHints: Qt.ImhPreferNumbers
                        errorText: company.binError
                    }
                }

                SectionLabel { Layout.fillWidth: true; Layout.topMargin: Theme.space.xxl; text: L.companyDetailsContactsSection }
                FieldCard {
                    CompanyField {
                        key: "city"
                        label: L.companyDetailsCity
                        placeholderText: L.companyDetailsCityHint
                    }
                    CompanyField {
                        key: "address"
                        label: L.companyDetailsAddress
                        placeholderText: L.companyDetailsAddressHint
                    }
                    CompanyField {
                        key: "phone"
                        label: L.companyDetailsPhone
                        placeholderText: L.companyDetailsPhoneHint
                        inputMethodHints: Qt.ImhPreferNumbers
                    }
                    CompanyField {
                        id: emailField
                        key: "email"
                        label: L.companyDetailsEmail
                        placeholderText: L.companyDetailsEmailHint
                        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                        errorText: company.emailError
                    }
                    CompanyField {
                        key: "website"
                        label: L.companyDetailsWebsite
                        placeholderText: L.companyDetailsWebsiteHint
                        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                    }
                }

                SectionLabel { Layout.fillWidth: true; Layout.topMargin: Theme.space.xxl; text: L.companyDetailsBankSection }
                FieldCard {
                    CompanyField {
                        key: "bankName"
                        label: L.companyDetailsBankName
                        placeholderText: L.companyDetailsBankNameHint
                    }
                    CompanyField {
                        id: ibanField
                        key: "bankAccount"
                        label: L.companyDetailsIban
                        placeholderText: L.companyDetailsIbanHint
                        helpText: L.companyDetailsIbanHelp
                        // Capitals on on-screen keyboards only: typed letters keep their case.
                        inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText
                        errorText: company.bankAccountError
                    }
                    CompanyField {
                        id: bicField
                        key: "bik"
                        label: L.companyDetailsBic
                        placeholderText: L.companyDetailsBicHint
                        inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText
                        errorText: company.bikError
                    }
                }

                AppButton {
                    id: saveButton
                    objectName: "companyDetailsSave"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.space.xxxl
                    variant: "filled"
                    iconGlyph: Icon.Check
                    text: L.companyDetailsSave
                    busy: company.saving
                    enabled: !company.saving
                    onClicked: screen.submit([binField, emailField, ibanField, bicField])
                }
            }

            PullToRefresh {
                target: page
                anchors.fill: page
                refreshing: company.refreshing
                onRefresh: company.refresh()
            }
        }
    }
}
