import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Tavrin

// A small capture dialog: the camera's picture, "Capture" and "Cancel". The camera runs only while
// the dialog shows. A failure of the camera ends the dialog with the camera's own text.
AppDialog {
    id: dialog
    property var device
    signal shot(var image)
    signal cancelled()
    signal failed(string message)

    property bool _answered: false
    title: L.enquiryZuriTakePhoto
    closePolicy: Popup.CloseOnEscape
    onOpened: _answered = false
    onClosed: {
        if (!_answered) {
            _answered = true
            dialog.cancelled()
        }
    }

    function _fail(message) {
        if (_answered)
            return
        _answered = true
        dialog.failed(message)
        dialog.close()
    }

    contentItem: ColumnLayout {
        spacing: Theme.space.m
        // The camera and its session exist only while the dialog shows: made up front, the media
        // backend would build its pipeline for every card.
        Loader {
            id: live
            Layout.fillWidth: true
            Layout.preferredHeight: width * 3 / 4
            active: dialog.visible
            sourceComponent: Item {
                readonly property alias capture: capture
                VideoOutput {
                    id: viewfinder
                    anchors.fill: parent
                }
                CaptureSession {
                    camera: Camera {
                        id: cam
                        cameraDevice: dialog.device
                        active: dialog.visible
                        onErrorOccurred: (error, errorString) => dialog._fail(errorString)
                    }
                    imageCapture: ImageCapture {
                        id: capture
                        onImageCaptured: (requestId, preview) => {
                            if (dialog._answered)
                                return
                            dialog._answered = true
                            dialog.shot(preview)
                            dialog.close()
                        }
                        onErrorOccurred: (requestId, error, message) => dialog._fail(message)
                    }
                    videoOutput: viewfinder
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.space.s
            AppButton {
                variant: "text"
                text: L.enquiryZuriCameraCancel
                onClicked: dialog.close()
            }
            AppButton {
                text: L.enquiryZuriCameraCapture
                iconGlyph: Icon.PhotoCamera
                enabled: live.item !== null && live.item.capture.readyForCapture
                onClicked: live.item.capture.capture()
            }
        }
    }
}
