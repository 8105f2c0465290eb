import QtQuick
import QtQuick.Layouts
import Tavrin

// A field of the item dialogs: its label above, the control, and the message of the last check below.
//   ItemFormField { label: L.itemsNameLabel; errorText: form.fieldErrors.name || ""; AppTextField { width: parent.width } }
ColumnLayout {
    id: formField
    property string label
    property string errorText
    default property alias control: slot.data
    spacing: Theme.space.xs
    AppText {
        Layout.fillWidth: true
        text: formField.label
        textStyle: Theme.labelMedium
        color: formField.errorText.length > 0 ? Theme.error : Theme.onSurfaceVariant
        Accessible.ignored: true
    }
    Item {
        id: slot
        Layout.fillWidth: true
        implicitHeight: childrenRect.height
    }
    AppText {
        objectName: "fieldError"
        Layout.fillWidth: true
        visible: formField.errorText.length > 0
        text: formField.errorText
        textStyle: Theme.bodySmall
        color: Theme.error
    }
}
