/*
 * Forwards each pick to the platform picker and sorts the failures that come back. A refused
 * permission becomes ImagePickerPermissionException, and other failures are rethrown as they are.
 * The gallery and camera paths differ in the refusal code they recognise.
 */
#include "features/enquiry_zuri/application/image_picker_service.h"

#include "features/enquiry_zuri/application/desktop_image_picker.h"

// The general code counts for both sources, a specific one only for its own:
// "camera_access_denied" on a gallery pick is a refusal only if the message also mentions
// permission.
bool ImagePickerServiceImpl::isPermissionRefusal(const PlatformPickerFailure& failure, bool camera)
{
    const QString& code = failure.code();
    if (code == QLatin1String("permission_denied"))
        return true;
    if (code == QLatin1String(camera ? "camera_access_denied" : "photo_access_denied"))
        return true;
    // Lower-cased first, so "Permission denied" matches too.
    return failure.message().toLower().contains(QLatin1String("permission"));
}

namespace {

// An empty message becomes none, because the exception falls back to its default text only when it
// has no message at all.
std::optional<QString> messageOf(const PlatformPickerFailure& failure)
{
    return failure.message().isEmpty() ? std::nullopt : std::optional<QString>(failure.message());
}

}  // namespace

QCoro::Task<QList<PickedImage>> ImagePickerServiceImpl::pickMultiImage()
{
    // This copy keeps the picker alive while its dialog is open, even if the service is released
    // meanwhile.
    const auto platform = m_platform;
    try {
        co_return co_await platform->pickMultiImage(imageQuality);
    } catch (const PlatformPickerFailure& failure) {
        if (isPermissionRefusal(failure, false))
            throw ImagePickerPermissionException(messageOf(failure));
        // A bare throw passes on the original exception with its type and text intact.
        throw;
    }
}

QCoro::Task<std::optional<PickedImage>> ImagePickerServiceImpl::pickImageFromCamera()
{
    const auto platform = m_platform;
    try {
        co_return co_await platform->pickFromCamera(imageQuality, PlatformImagePicker::Camera::rear);
    } catch (const PlatformPickerFailure& failure) {
        if (isPermissionRefusal(failure, true))
            throw ImagePickerPermissionException(messageOf(failure));
        throw;
    }
}

constinit const di::Provider<std::shared_ptr<PlatformImagePicker>> platformImagePickerProvider(
    u"platformImagePickerProvider",
    [](di::Ref) -> std::shared_ptr<PlatformImagePicker> { return std::make_shared<DesktopImagePicker>(); });

constinit const di::Provider<std::shared_ptr<ImagePickerService>> imagePickerServiceProvider(
    u"imagePickerServiceProvider", [](di::Ref ref) -> std::shared_ptr<ImagePickerService> {
        return std::make_shared<ImagePickerServiceImpl>(ref.watch(platformImagePickerProvider));
    });
