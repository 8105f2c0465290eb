/*
 * Answers questions about audio input and cameras by calling functions looked up by name in the
 * media module's library. Each public function asks api() for the table of function pointers and
 * falls back to false, nullopt or an empty QVariant when there is none.
 */
#include "core/media/media_library.h"

#include "core/logging/log_categories.h"
#include "core/media/media_module.h"
#include "core/platform/shared_library.h"

#include <optional>

namespace media {
namespace {

// decltype reads only the declarations, so the pointer types follow the module's header without
// the program having to link against the module.
struct Api {
    decltype(&tavrin_media_has_audio_input) hasAudioInput;
    decltype(&tavrin_media_open_audio_input) openAudioInput;
    decltype(&tavrin_media_close_audio_input) closeAudioInput;
    decltype(&tavrin_media_has_camera) hasCamera;
    decltype(&tavrin_media_preferred_camera) preferredCamera;
};

const Api* api()
{
    // A static local is initialised once, also under concurrent first calls, so a failed load is
    // remembered and not tried again.
    static const std::optional<Api> loaded = []() -> std::optional<Api> {
        // Installed beside the program, which names its own folder in its run path (src/CMakeLists.txt).
        desktop::SharedLibrary library(QStringLiteral("libtavrin_media.so"));
        Api api{};
        library.resolve(api.hasAudioInput, "tavrin_media_has_audio_input");
        library.resolve(api.openAudioInput, "tavrin_media_open_audio_input");
        library.resolve(api.closeAudioInput, "tavrin_media_close_audio_input");
        library.resolve(api.hasCamera, "tavrin_media_has_camera");
        library.resolve(api.preferredCamera, "tavrin_media_preferred_camera");
        // The table is handed out only as a whole, so callers test the pointer from api() and not
        // each function in it.
        if (library.complete())
            return api;
        qCWarning(logApp).noquote() << "No audio input or camera: the media module did not load:" << library.error();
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
    // From here on, destroying `input` closes the stream through Close.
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
