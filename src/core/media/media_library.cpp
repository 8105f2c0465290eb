#include "core/media/media_library.h"

#include "core/logging/log_categories.h"
#include "core/media/media_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <optional>

namespace media {
namespace {

struct Api {
    decltype(&tavrin_media_has_audio_input) hasAudioInput;
    decltype(&tavrin_media_open_audio_input) openAudioInput;
    decltype(&tavrin_media_close_audio_input) closeAudioInput;
    decltype(&tavrin_media_has_camera) hasCamera;
    decltype(&tavrin_media_preferred_camera) preferredCamera;
};

// Beside the program first (where it is installed with it), else where this build made it.
QStringList modulePaths()
{
    QStringList paths;
    if (QCoreApplication::instance())
        paths << QCoreApplication::applicationDirPath() + QStringLiteral("/libtavrin_media.so");
    paths << QStringLiteral(TAVRIN_MEDIA_MODULE);
    return paths;
}

const Api* api()
{
    static const std::optional<Api> loaded = []() -> std::optional<Api> {
        QStringList errors;
        for (const QString& path : modulePaths()) {
            // Kept loaded: QLibrary unloads only when asked to.
            QLibrary library(path);
            if (!library.load()) {
                errors << library.errorString();
                continue;
            }
            const Api api{
                reinterpret_cast<decltype(Api::hasAudioInput)>(library.resolve("tavrin_media_has_audio_input")),
                reinterpret_cast<decltype(Api::openAudioInput)>(library.resolve("tavrin_media_open_audio_input")),
                reinterpret_cast<decltype(Api::closeAudioInput)>(library.resolve("tavrin_media_close_audio_input")),
                reinterpret_cast<decltype(Api::hasCamera)>(library.resolve("tavrin_media_has_camera")),
                reinterpret_cast<decltype(Api::preferredCamera)>(library.resolve("tavrin_media_preferred_camera")),
            };
            if (api.hasAudioInput && api.openAudioInput && api.closeAudioInput && api.hasCamera && api.preferredCamera)
                return api;
            errors << path + QStringLiteral(": not the media module of this build");
        }
        qCWarning(logApp).noquote() << "No audio input or camera: the media module did not load:"
                                    << errors.join(QStringLiteral("; "));
        return std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

}  // namespace

void AudioInput::Close::operator()(QObject* input) const
{
    // Only an opened input exists, and only a loaded module opens one.
    api()->closeAudioInput(input);
}

bool hasAudioInput()
{
    const Api* module = api();
    return module && module->hasAudioInput();
}

std::optional<AudioInput> openAudioInput(const QAudioFormat& wanted)
{
    const Api* module = api();
    if (!module)
        return std::nullopt;
    AudioInput input;
    QObject* owner = module->openAudioInput(&wanted, &input.format, &input.device);
    if (!owner)
        return std::nullopt;
    input.owner.reset(owner);
    return input;
}

bool hasCamera()
{
    const Api* module = api();
    return module && module->hasCamera();
}

QVariant preferredCamera(bool rear)
{
    QVariant camera;
    if (const Api* module = api())
        module->preferredCamera(rear, &camera);
    return camera;
}

}  // namespace media
