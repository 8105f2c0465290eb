import QtQuick
import Tavrin

// A deal on the customer page: the deal's card without a tap and without a flying title.
EntityCard {
    required property var model
    objectName: "customerDealCard"
    title: model.organization
    subtitle: model.nextStep
    statusLabel: model.status
    metaData: model.mobileNo.length > 0 ? [{ icon: Icon.Call, text: model.mobileNo }] : []
}
