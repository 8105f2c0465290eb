import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Tavrin

// Step 2: the measurement of the enquiry: dimensions, notes, address and city, photos from files or
// the camera; once recorded (or once a proposal exists), its summary.
Entrance {
    id: root
    required property var pipeline
    index: 0
    implicitHeight: card.implicitHeight

    MeasurementStepViewModel {
        id: step
        capture: root.pipeline.capture
        enquiry: root.pipeline.enquiry
    }

    ImagePickerDialogs {
        id: dialogs
        onGalleryRequested: files.open()
        onCameraRequested: camera.open()
    }

    FileDialog {
        id: files
        title: L.enquiryZuriFromGallery
        fileMode: FileDialog.OpenFiles
        nameFilters: [L.enquiryZuriPhotoFiles + " (*.jpg *.jpeg *.png *.webp *.heic *.bmp *.gif)"]
        onAccepted: dialogs.galleryChosen(selectedFiles)
        onRejected: dialogs.galleryChosen([])
    }

    Loader {
        id: camera
        active: dialogs.hasCamera
        function open() { if (item) item.open(); else dialogs.cameraFailed("") }
        sourceComponent: CameraDialog {
            device: dialogs.camera
            onShot: (image) => dialogs.cameraShot(image)
            onCancelled: dialogs.cameraCancelled()
            onFailed: (message) => dialogs.cameraFailed(message)
        }
    }

    AppCard {
        id: card
        objectName: "measurementStepCard"
        width: parent.width

        ColumnLayout {
            width: parent.width
            spacing: Theme.space.m

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.space.s
                SectionLabel {
                    Layout.fillWidth: true
                    text: "2. " + L.enquiryZuriStepMeasurement
                }
                StatusChip {
                    label: root.pipeline.measurementDone ? L.quoteStatusReplied : L.quoteStatusOpen
                    intent: root.pipeline.measurementDone ? "success" : "warning"
                }
            }

            Rectangle {
                objectName: "measurementSummary"
                visible: root.pipeline.measurementDone
                Layout.fillWidth: true
                implicitHeight: summary.implicitHeight + 2 * Theme.space.m
                radius: 12
                color: Theme.surfaceContainerHighest
                ColumnLayout {
                    id: summary
                    anchors.fill: parent
                    anchors.margins: Theme.space.m
                    spacing: Theme.space.xs
                    AppText {
                        Layout.fillWidth: true
                        text: L.enquiryZuriStepMeasurement + ": "
                              + (root.pipeline.measurementDimensions.length > 0 ? root.pipeline.measurementDimensions
                                                                                : "Выполнен")
                        textStyle: { const s = Theme.bodyMedium; s.weight = 700; return s }
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                    }
                    RowLayout {
                        visible: root.pipeline.measurementPhotoCount > 0
                        spacing: Theme.space.xs
                        AppIcon {
                            icon: Icon.PhotoCamera
                            size: 16
                            color: Theme.onSurfaceVariant
                        }
                        AppText {
                            text: L.enquiryZuriPhotosCount({count: root.pipeline.measurementPhotoCount})
                            textStyle: Theme.bodySmall
                            color: Theme.onSurfaceVariant
                        }
                    }
                }
            }

            ColumnLayout {
                visible: !root.pipeline.measurementDone
                Layout.fillWidth: true
                spacing: Theme.space.m

                InlineErrorBox {
                    objectName: "measurementError"
                    Layout.fillWidth: true
                    message: step.error
                }
                StepTextField {
                    Layout.fillWidth: true
                    label: L.enquiryZuriDimensions
                    placeholderText: L.enquiryZuriDimensionsHint
                    leadingGlyph: Icon.Inventory2
                    text: step.dimensions
                    onEdited: (text) => step.dimensions = text
                }
                StepTextField {
                    Layout.fillWidth: true
                    label: L.enquiryZuriNotes
                    placeholderText: L.enquiryZuriNotesHint
                    leadingGlyph: Icon.Checklist
                    text: step.notes
                    onEdited: (text) => step.notes = text
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space.s
                    StepTextField {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        label: L.enquiryZuriAddress
                        placeholderText: L.enquiryZuriAddressHint
                        leadingGlyph: Icon.Warehouse
                        text: step.address
                        onEdited: (text) => step.address = text
                    }
                    StepTextField {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: L.enquiryZuriCity
                        placeholderText: L.enquiryZuriCityHint
                        text: step.city
                        onEdited: (text) => step.city = text
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    AppText {
                        Layout.fillWidth: true
                        text: L.enquiryZuriPhotos
                        textStyle: { const s = Theme.titleSmall; s.weight = 600; return s }
                        color: Theme.onSurface
                    }
                    StatusChip {
                        objectName: "photoCountChip"
                        visible: step.photoCount > 0
                        label: step.photoCount
                        announcesStatus: false
                        intent: "info"
                    }
                }
                InlineErrorBox {
                    objectName: "photoError"
                    Layout.fillWidth: true
                    message: step.photoError
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.space.s
                    AppButton {
                        objectName: "takePhotoButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        visible: step.cameraAvailable
                        variant: "tonal"
                        iconGlyph: Icon.PhotoCamera
                        text: L.enquiryZuriTakePhoto
                        enabled: !step.busy
                        onClicked: step.takePhoto()
                    }
                    AppButton {
                        objectName: "fromGalleryButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        variant: "outlined"
                        iconGlyph: Icon.PhotoLibrary
                        text: L.enquiryZuriFromGallery
                        enabled: !step.busy
                        onClicked: step.pickFromGallery()
                    }
                }
                ListView {
                    objectName: "photoStrip"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 88
                    visible: step.photoCount > 0
                    orientation: ListView.Horizontal
                    spacing: Theme.space.s
                    clip: true
                    model: step.photos
                    Accessible.role: Accessible.List
                    Accessible.name: L.enquiryZuriPhotos
                    delegate: PhotoThumbnail {
                        onRemove: step.removePhoto(index)
                    }
                }

                AppButton {
                    objectName: "recordMeasurementButton"
                    Layout.fillWidth: true
                    text: L.enquiryZuriRecordMeasurement
                    iconGlyph: Icon.Check
                    busy: step.busy
                    enabled: !step.busy
                    onClicked: step.record()
                }
            }
        }
    }
}
