import QtQuick
import Tavrin

// One deal in a list (the deals tab, a customer's deals): the organization, the next step, the stage
// chip beside the title and the mobile number, from a row made by the deals view model's rules.
CrmCard {
    objectName: "dealCard"
}
