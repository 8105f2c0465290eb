import QtQuick
import Tavrin

// The contact buttons of a lead or deal page: Call and WhatsApp with the mobile number, Email with
// the address; each is there always and disabled without its value. What the desktop does with the
// address is not looked at.
DetailActions {
    id: root
    property var mobileNo: undefined
    property var email: undefined

    ContactLauncher { id: contact }

    ContactAction {
        objectName: "callAction"
        label: L.contactCall
        iconGlyph: Icon.Call
        enabled: root.mobileNo != null
        onClicked: contact.call(root.mobileNo)
    }
    ContactAction {
        objectName: "whatsAppAction"
        label: L.contactWhatsApp
        iconGlyph: Icon.Chat
        enabled: root.mobileNo != null
        onClicked: contact.whatsApp(root.mobileNo)
    }
    ContactAction {
        objectName: "emailAction"
        label: L.contactEmail
        iconGlyph: Icon.Mail
        enabled: root.email != null
        onClicked: contact.email(root.email)
    }
}
