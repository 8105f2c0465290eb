import QtQuick
import QtQuick.Layouts
import Tavrin

// The form that puts a member of staff on an order with a day: the member among the enabled staff
// (typed when the staff list failed, a busy indicator while it loads), the day from the picker,
// then "Cancel" and the submit button. The rules are the form's view model's.
//   StaffAssignmentForm { form: design; memberLabel: L.orderDesignDesigner; dayTitle: L.orderDesignDueDate
//                         dayMissing: L.orderDesignSpecifyDueDate; submitText: L.orderDesignAssign }
ColumnLayout {
    id: root
    // A StaffAssignmentViewModel.
    required property var form
    property string memberLabel
    property string dayTitle
    property string dayMissing
    property string submitText

    objectName: "staffAssignmentForm"
    spacing: Theme.space.m

    // The month of day buttons is made the first time a day is chosen.
    property AppDatePicker _picker: null
    Component {
        id: pickerComponent
        AppDatePicker {
            onPicked: (date) => root.form.chooseDate(date)
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: root.form.staffPhase !== "loading"
        spacing: Theme.space.xs
        AppText {
            Layout.fillWidth: true
            text: root.memberLabel
            textStyle: Theme.labelMedium
            color: Theme.onSurfaceVariant
            Accessible.ignored: true
        }
        AppDropdownField {
            objectName: "staffPicker"
            Layout.fillWidth: true
            visible: root.form.staffPhase === "content"
            label: root.memberLabel
            leadingGlyph: Icon.AccountCircle
            model: root.form.staff
            textRole: "label"
            valueRole: "value"
            currentIndex: root.form.staffIndex
            onActivated: (index) => root.form.chooseMember(valueAt(index))
        }
        AppTextField {
            objectName: "staffTypedField"
            Layout.fillWidth: true
            visible: root.form.staffPhase === "error"
            label: root.memberLabel
            placeholderText: root.memberLabel
            leadingGlyph: Icon.AccountCircle
            text: root.form.member
            onTextEdited: root.form.chooseMember(text)
        }
    }
    AppBusyIndicator {
        objectName: "staffLoading"
        Layout.alignment: Qt.AlignHCenter
        visible: root.form.staffPhase === "loading"
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space.m
        AppIcon {
            icon: Icon.Schedule
            size: 24
            color: Theme.onSurfaceVariant
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.space.xxs
            AppText {
                Layout.fillWidth: true
                text: root.dayTitle
                textStyle: Theme.bodyLarge
                color: Theme.onSurface
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "assignmentDayText"
                Layout.fillWidth: true
                text: root.form.dayText.length > 0 ? root.form.dayText : root.dayMissing
                textStyle: { const s = Theme.bodyMedium; s.weight = 700; return s }
                color: root.form.dayText.length > 0 ? Theme.primary : Theme.error
                wrapMode: Text.Wrap
            }
        }
        AppButton {
            objectName: "selectDayButton"
            variant: "outlined"
            text: L.commonSelectDate
            onClicked: {
                if (!root._picker)
                    root._picker = pickerComponent.createObject(root)
                const bounds = root.form.pickerBounds()
                root._picker.openAt(bounds.initial, bounds.first, bounds.last)
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.space.m
        AppButton {
            objectName: "assignmentCancelButton"
            Layout.fillWidth: true
            variant: "outlined"
            text: L.commonCancel
            enabled: !root.form.busy
            onClicked: root.form.closeForm()
        }
        AppButton {
            objectName: "assignmentSubmitButton"
            Layout.fillWidth: true
            text: root.submitText
            iconGlyph: Icon.Check
            busy: root.form.busy
            enabled: !root.form.busy
            onClicked: root.form.submit()
        }
    }
}
