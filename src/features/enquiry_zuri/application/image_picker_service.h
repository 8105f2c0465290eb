#pragma once
// Where the measurement step gets its photos: several images from the gallery or one from the
// camera. `ImagePickerService` is what the screen calls; `ImagePickerServiceImpl` turns a platform
// picker's refusals into `ImagePickerPermissionException`, which the screen words as a permission
// problem, and lets every other failure pass with its own text.
//
// The platform picker is the seam for the desktop (and for tests): `platformImagePickerProvider`
// gives the one the desktop offers.
//
//   auto picker = container.read(imagePickerServiceProvider);
//   const QList<PickedImage> images = co_await picker->pickMultiImage();   // empty when cancelled

#include "core/di/container.h"
#include "core/platform/picker_dialogs.h"
#include "features/enquiry_zuri/domain/picked_image.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>

// The user (or the desktop) refused access to the camera or the pictures.
class ImagePickerPermissionException : public std::runtime_error {
public:
    explicit ImagePickerPermissionException(std::optional<QString> message = std::nullopt)
        : std::runtime_error(textOf(message).toStdString()), m_message(std::move(message)) {}
    const std::optional<QString>& message() const { return m_message; }
    QString text() const { return textOf(m_message); }

private:
    static QString textOf(const std::optional<QString>& message)
    {
        return message ? *message : QStringLiteral("Permission denied to access camera or gallery.");
    }
    std::optional<QString> m_message;
};

// What the desktop's picker offers. Failures are PlatformPickerFailure (core/platform/picker_dialogs.h).
class PlatformImagePicker {
public:
    enum class Camera { rear, front };
    virtual ~PlatformImagePicker() = default;
    // Several images from the pictures; empty when cancelled. `imageQuality` 0..100.
    virtual QCoro::Task<QList<PickedImage>> pickMultiImage(int imageQuality) = 0;
    // One camera shot; none when cancelled.
    virtual QCoro::Task<std::optional<PickedImage>> pickFromCamera(int imageQuality, Camera camera) = 0;
    // Whether a camera can be offered at all (a desktop without one offers only the files).
    virtual bool hasCamera() const { return true; }
};

class ImagePickerService {
public:
    virtual ~ImagePickerService() = default;
    // Empty when the user cancels.
    virtual QCoro::Task<QList<PickedImage>> pickMultiImage() = 0;
    // None when the user cancels.
    virtual QCoro::Task<std::optional<PickedImage>> pickImageFromCamera() = 0;
    virtual bool hasCamera() const = 0;
};

class ImagePickerServiceImpl : public ImagePickerService {
public:
    explicit ImagePickerServiceImpl(std::shared_ptr<PlatformImagePicker> platform) : m_platform(std::move(platform)) {}

    QCoro::Task<QList<PickedImage>> pickMultiImage() override;
    QCoro::Task<std::optional<PickedImage>> pickImageFromCamera() override;
    bool hasCamera() const override { return m_platform->hasCamera(); }

    static constexpr int imageQuality = 85;

    // Whether a platform failure of a gallery (or camera) pick is a refused permission.
    static bool isPermissionRefusal(const PlatformPickerFailure& failure, bool camera);

private:
    std::shared_ptr<PlatformImagePicker> m_platform;
};

// The desktop's picker (DesktopImagePicker): the file dialog and the camera dialog of the screen
// that asks.
extern const di::Provider<std::shared_ptr<PlatformImagePicker>> platformImagePickerProvider;
// An ImagePickerServiceImpl over platformImagePickerProvider.
extern const di::Provider<std::shared_ptr<ImagePickerService>> imagePickerServiceProvider;
