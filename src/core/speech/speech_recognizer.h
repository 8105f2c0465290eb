#pragma once
// The platform's speech recognition as dictation uses it: initialise once (the answer says whether
// recognition can be used at all), listen with partial results, stop (a final result still follows)
// and cancel (no final result). One instance serves the whole run.

#include "core/di/container.h"

#include <QString>
#include <qcoro/qcorotask.h>
#include <functional>
#include <memory>

namespace speech {
// What the status handler is told.
inline const QString kListening = QStringLiteral("listening");
inline const QString kNotListening = QStringLiteral("notListening");
inline const QString kDone = QStringLiteral("done");
}  // namespace speech

class SpeechRecognizer {
public:
    using ErrorHandler = std::function<void(const QString& message)>;
    using StatusHandler = std::function<void(const QString& status)>;
    // The words heard so far; `final` marks the last result of a listening session.
    using ResultHandler = std::function<void(const QString& words, bool final)>;

    virtual ~SpeechRecognizer() = default;

    // Whether recognition can be used here. The handlers replace those of an earlier call. A call
    // made while another is still initialising waits for that one's answer.
    virtual QCoro::Task<bool> initialize(ErrorHandler onError, StatusHandler onStatus) = 0;
    // Partial results while audio comes in, in the recogniser's own language (English).
    virtual void listen(ResultHandler onResult) = 0;
    virtual void stop() = 0;
    virtual void cancel() = 0;
};

// A recogniser that never can: initialisation answers false.
class UnavailableSpeechRecognizer final : public SpeechRecognizer {
public:
    QCoro::Task<bool> initialize(ErrorHandler, StatusHandler) override { co_return false; }
    void listen(ResultHandler) override {}
    void stop() override {}
    void cancel() override {}
};

// The microphone through the English speech model where both exist; in a dev build the environment
// variable TAVRIN_SPEECH_FILE names a WAV file that plays the microphone's part.
extern const di::Provider<std::shared_ptr<SpeechRecognizer>> speechRecognizerProvider;
