/*
 * Wraps Qt Multimedia in functions with C linkage, whose unmangled names let the program find them
 * at run time. Opening hands back the audio source as a bare QObject that the caller owns, and
 * closing takes that same pointer to stop and delete it.
 */
#include "core/media/media_module.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QVariant>

#define TAVRIN_MEDIA_EXPORT __attribute__((visibility("default")))

extern "C" {

TAVRIN_MEDIA_EXPORT bool tavrin_media_has_audio_input()
{
    return !QMediaDevices::defaultAudioInput().isNull();
}

TAVRIN_MEDIA_EXPORT QObject* tavrin_media_open_audio_input(const QAudioFormat* wanted, QAudioFormat* format,
                                                           QIODevice** device)
{
    *device = nullptr;
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull())
        return nullptr;
    *format = input.isFormatSupported(*wanted) ? *wanted : input.preferredFormat();
    auto* source = new QAudioSource(input, *format);
    *device = source->start();
    // A null stream means the source did not start; it is deleted here because the caller gets no
    // pointer to close.
    if (!*device) {
        delete source;
        return nullptr;
    }
    return source;
}

TAVRIN_MEDIA_EXPORT void tavrin_media_close_audio_input(QObject* input)
{
    if (auto* source = qobject_cast<QAudioSource*>(input))
        source->stop();
    delete input;
}

TAVRIN_MEDIA_EXPORT bool tavrin_media_has_camera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

TAVRIN_MEDIA_EXPORT void tavrin_media_preferred_camera(bool rear, QVariant* camera)
{
    const auto wanted = rear ? QCameraDevice::BackFace : QCameraDevice::FrontFace;
    for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
        if (device.position() == wanted) {
            *camera = QVariant::fromValue(device);
            return;
        }
    }
    // No camera gives an empty QVariant rather than one wrapping a null device, so the receiver
    // can tell the cases apart.
    const QCameraDevice fallback = QMediaDevices::defaultVideoInput();
    *camera = fallback.isNull() ? QVariant() : QVariant::fromValue(fallback);
}

}  // extern "C"
