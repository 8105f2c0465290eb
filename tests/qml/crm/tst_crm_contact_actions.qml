import QtQuick
import QtTest
import Tavrin

// The contact buttons of a lead or deal page are always there; each is disabled without its value.
Item {
    id: host
    width: 480
    height: 200

    Component {
        id: actionsComponent
        CrmContactActions { width: 480 }
    }

    TestCase {
        name: "CrmContactActions"
        when: windowShown

        function test_buttonsFollowTheirValues_data() {
            return [
                { tag: "both", mobileNo: "+7 701 000 00 01", email: "a@b.kz", call: true, mail: true },
                { tag: "no mobile number", mobileNo: undefined, email: "a@b.kz", call: false, mail: true },
                { tag: "no e-mail", mobileNo: "+7 701 000 00 01", email: undefined, call: true, mail: false },
                { tag: "neither (null)", mobileNo: null, email: null, call: false, mail: false }
            ]
        }
        function test_buttonsFollowTheirValues(data) {
            const actions = createTemporaryObject(actionsComponent, host, { mobileNo: data.mobileNo, email: data.email })
            const call = findChild(actions, "callAction")
            const whatsApp = findChild(actions, "whatsAppAction")
            const email = findChild(actions, "emailAction")
            verify(call.visible && whatsApp.visible && email.visible)
            compare(call.enabled, data.call)
            compare(whatsApp.enabled, data.call)
            compare(email.enabled, data.mail)
            compare(whatsApp.Accessible.name, "WhatsApp")
        }
    }
}
