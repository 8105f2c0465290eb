import QtQuick
import Tavrin

// One picked photo: its picture cropped to the square (the image icon until it is read, or when the
// file is empty) and a small round button that removes it.
Rectangle {
    id: thumb
    required property int index
    required property string path
    required property string url
    required property bool hasBytes
    signal remove()

    objectName: "photoThumbnail"
    width: 88
    height: 88
    radius: 12
    color: Theme.surfaceContainerHighest
    border.width: 1
    border.color: Theme.outlineVariant
    clip: true

    Image {
        id: picture
        anchors.fill: parent
        anchors.margins: thumb.border.width
        visible: thumb.hasBytes && status === Image.Ready
        source: thumb.hasBytes ? thumb.url : ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        sourceSize.width: 176
        sourceSize.height: 176
    }
    AppIcon {
        objectName: "photoPlaceholder"
        anchors.centerIn: parent
        visible: !picture.visible
        icon: Icon.Image
        size: 28
        color: Theme.onSurfaceVariant
    }
    AppIconButton {
        objectName: "removePhotoButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Theme.space.xxs
        width: 32
        height: 32
        iconGlyph: Icon.Close
        iconColor: Theme.onPrimary
        tooltip: L.enquiryZuriRemovePhoto({file: thumb.path.substring(thumb.path.lastIndexOf("/") + 1)})
        background: Rectangle { radius: 16; color: Theme.alpha(Theme.scrim, 0.4) }
        onClicked: thumb.remove()
    }
}
