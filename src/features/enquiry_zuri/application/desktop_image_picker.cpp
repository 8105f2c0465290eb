/*
 * Bridges coroutine picks and dialogs written in QML. A pick finds the current dialogs object,
 * asks it to open a dialog and is suspended until the matching finished signal brings the answer.
 * The pending flags record which requests are still unanswered, so that closing the screen can end
 * the wait.
 */
#include "features/enquiry_zuri/application/desktop_image_picker.h"

#include "features/enquiry_zuri/application/camera_shots.h"
#include "core/media/media_library.h"

#include <qcoro/qcorosignal.h>

namespace {

// The text of a desktop that has no dialog to show: no screen that offers photos is open.
PlatformPickerFailure noDialogs()
{
    return PlatformPickerFailure(QStringLiteral("no_image_picker"), QStringLiteral("No picture dialog is open."));
}

}  // namespace

bool DesktopImagePicker::hasCamera() const
{
    return media::hasCamera();
}

QVariant DesktopImagePicker::preferredCamera(Camera camera)
{
    return media::preferredCamera(camera == Camera::rear);
}

// The quality is left unnamed because chosen files are passed on by path and not encoded again.
QCoro::Task<QList<PickedImage>> DesktopImagePicker::pickMultiImage(int)
{
    QPointer<ImagePickerDialogs> dialogs = m_dialogs.current();
    if (!dialogs)
        throw noDialogs();
    dialogs->requestGallery();
    // An empty list ends the wait both when the user cancels and when the screen with the dialogs
    // is closed.
    const QStringList paths = co_await qCoro(dialogs.data(), &ImagePickerDialogs::galleryFinished);
    QList<PickedImage> images;
    for (const QString& path : paths)
        images.append(PickedImage(path));
    co_return images;
}

QCoro::Task<std::optional<PickedImage>> DesktopImagePicker::pickFromCamera(int imageQuality, Camera camera)
{
    QPointer<ImagePickerDialogs> dialogs = m_dialogs.current();
    if (!dialogs)
        throw noDialogs();
    // Tested after the dialogs, so a desktop lacking both reports "no_image_picker".
    if (!hasCamera())
        throw PlatformPickerFailure(QStringLiteral("no_available_camera"), QStringLiteral("No camera is available on this desktop."));
    dialogs->requestCamera(preferredCamera(camera), imageQuality);
    // Three answers are possible: an error text throws, an empty path without an error is a
    // cancel, and a path is the photo.
    const auto [path, error] = co_await qCoro(dialogs.data(), &ImagePickerDialogs::cameraFinished);
    if (!error.isEmpty())
        throw PlatformPickerFailure(QStringLiteral("camera_error"), error);
    if (path.isEmpty())
        co_return std::nullopt;
    co_return PickedImage(path);
}

ImagePickerDialogs::ImagePickerDialogs(QObject* parent) : PickerDialogs(parent) {}

ImagePickerDialogs::~ImagePickerDialogs()
{
    // Detached before the waiting picks are answered, so a pick started by one of those answers is
    // not directed to this dying object.
    if (auto picker = std::dynamic_pointer_cast<DesktopImagePicker>(m_picker.lock()))
        picker->detach(this);
    if (m_galleryPending)
        Q_EMIT galleryFinished({});
    if (m_cameraPending)
        Q_EMIT cameraFinished(QString(), QString());
}

void ImagePickerDialogs::registerWith(di::Container& container)
{
    attachTo(container.read(platformImagePickerProvider));
}

void ImagePickerDialogs::requestGallery()
{
    m_galleryPending = true;
    Q_EMIT galleryRequested();
}

bool ImagePickerDialogs::hasCamera() const
{
    // Before registration, or once the picker is gone, the media library is asked directly.
    if (auto picker = m_picker.lock())
        return picker->hasCamera();
    return media::hasCamera();
}

void ImagePickerDialogs::attachTo(const std::shared_ptr<PlatformImagePicker>& picker)
{
    // Held weakly, so an open screen does not keep the picker alive. A picker of another kind is
    // stored too and still answers `hasCamera`, but has no dialogs attached.
    m_picker = picker;
    if (auto desktop = std::dynamic_pointer_cast<DesktopImagePicker>(picker))
        desktop->attach(this);
}

void ImagePickerDialogs::galleryChosen(const QList<QUrl>& files)
{
    // Cleared before the signal: a waiter that resumes and asks again at once would otherwise have
    // its new flag wiped.
    m_galleryPending = false;
    Q_EMIT galleryFinished(pathsOf(files));
}

void ImagePickerDialogs::requestCamera(const QVariant& camera, int quality)
{
    // Stored before the signal, since `cameraRequested` is also what tells QML to read `camera`
    // again. The quality waits here until `cameraShot` saves the photo.
    m_camera = camera;
    m_quality = quality;
    m_cameraPending = true;
    Q_EMIT cameraRequested();
}

void ImagePickerDialogs::cameraShot(const QImage& image)
{
    if (image.isNull()) {
        cameraCancelled();
        return;
    }
    m_cameraPending = false;
    const std::optional<QString> path = camera_shots::save(image, m_quality);
    // The text reaches the waiting pick, which throws it as "camera_error".
    if (!path) {
        Q_EMIT cameraFinished(QString(), QStringLiteral("The photo could not be saved."));
        return;
    }
    Q_EMIT cameraFinished(*path, QString());
}

void ImagePickerDialogs::cameraCancelled()
{
    m_cameraPending = false;
    Q_EMIT cameraFinished(QString(), QString());
}

void ImagePickerDialogs::cameraFailed(const QString& message)
{
    m_cameraPending = false;
    // An empty message needs a substitute, because an empty path with an empty error means a
    // cancel.
    Q_EMIT cameraFinished(QString(), message.isEmpty() ? QStringLiteral("The camera failed.") : message);
}
