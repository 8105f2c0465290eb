import QtQuick
import Tavrin

// Holds the place of a sales tab whose list is not built yet.
EmptyView {
    objectName: "salesTabPlaceholder"
    icon: Icon.Info
    message: L.placeholderMessage
}
