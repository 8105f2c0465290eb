/*
 * Builds the application's recogniser and picks the audio factory it gets.
 */
#include "core/speech/speech_recognizer.h"

#include "core/config/config_providers.h"
#include "core/speech/pocketsphinx_recognizer.h"

constinit const di::Provider<std::shared_ptr<SpeechRecognizer>> speechRecognizerProvider(
    u"speechRecognizerProvider", [](di::Ref ref) -> std::shared_ptr<SpeechRecognizer> {
        SpeechAudioFactory source = [] { return std::make_unique<MicrophoneAudioSource>(); };
        if (ref.read(appConfigProvider).isDev()) {
            // The variable is read once, when the provider builds its value, and the lambda keeps
            // the path; a blank value leaves the microphone in place.
            const QString file = qEnvironmentVariable("TAVRIN_SPEECH_FILE").trimmed();
            if (!file.isEmpty())
                source = [file] { return std::make_unique<WavFileAudioSource>(file); };
        }
        return std::make_shared<PocketSphinxRecognizer>(PocketSphinxModel::system(), std::move(source));
    });
