import QtQuick
import Tavrin

// A note for an empty part of a section ("No activities yet").
AppText {
    objectName: "detailEmpty"
    width: parent ? parent.width : implicitWidth
    topPadding: 16
    bottomPadding: 16
    textStyle: Theme.bodySmall
    color: Theme.onSurfaceVariant
}
