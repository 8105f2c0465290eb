#pragma once
// The desktop's image picker. The dialogs are QML (the file dialog of Qt Quick Dialogs, a small
// camera dialog over Qt Multimedia) and belong to the screen that asks: that screen places an
// `ImagePickerDialogs` element, which registers itself here while it lives (PickerDialogs,
// core/platform). A pick asks the newest registered one to open its dialog and waits for the answer.
//
//   ImagePickerDialogs { id: dialogs; onGalleryRequested: files.open(); onCameraRequested: camera.open() }
//   FileDialog { id: files; onAccepted: dialogs.galleryChosen(selectedFiles); onRejected: dialogs.galleryChosen([]) }

#include "core/platform/picker_dialogs.h"
#include "features/enquiry_zuri/application/image_picker_service.h"

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class ImagePickerDialogs;

class DesktopImagePicker : public PlatformImagePicker {
public:
    QCoro::Task<QList<PickedImage>> pickMultiImage(int imageQuality) override;
    QCoro::Task<std::optional<PickedImage>> pickFromCamera(int imageQuality, Camera camera) override;
    bool hasCamera() const override;

    void attach(ImagePickerDialogs* dialogs) { m_dialogs.attach(dialogs); }
    void detach(ImagePickerDialogs* dialogs) { m_dialogs.detach(dialogs); }

    // The camera to use: one facing the way asked for when there is one, else the default one (a
    // QCameraDevice in a QVariant, as QML's Camera takes it).
    static QVariant preferredCamera(Camera camera);

private:
    PickerDialogsLink<ImagePickerDialogs> m_dialogs;
};

class ImagePickerDialogs : public PickerDialogs {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasCamera READ hasCamera CONSTANT)
    Q_PROPERTY(QVariant camera READ camera NOTIFY cameraRequested)
public:
    explicit ImagePickerDialogs(QObject* parent = nullptr);
    ~ImagePickerDialogs() override;

    bool hasCamera() const;
    QVariant camera() const { return m_camera; }

    // Registers with the desktop picker of this container (QML does it when the element is made).
    void attachTo(const std::shared_ptr<PlatformImagePicker>& picker);

    // From QML: the chosen files (none when cancelled).
    Q_INVOKABLE void galleryChosen(const QList<QUrl>& files);
    // From QML: the shot (written as a JPEG), a cancel (null image) or the camera's failure.
    Q_INVOKABLE void cameraShot(const QImage& image);
    Q_INVOKABLE void cameraCancelled();
    Q_INVOKABLE void cameraFailed(const QString& message);

    void requestGallery();
    void requestCamera(const QVariant& camera, int quality);

protected:
    // Registers with the container's picker.
    void registerWith(di::Container& container) override;

Q_SIGNALS:
    void galleryRequested();
    void cameraRequested();
    // To the waiting pick.
    void galleryFinished(const QStringList& paths);
    void cameraFinished(const QString& path, const QString& error);

private:
    std::weak_ptr<PlatformImagePicker> m_picker;
    QVariant m_camera;
    int m_quality = 85;
    // A pick waits for these; a dialog that goes away answers them as cancelled.
    bool m_galleryPending = false;
    bool m_cameraPending = false;
};
