#pragma once
// Dictation in English with the pocketsphinx decoder and its US English model. The model loads and
// the audio decodes on a thread of the recogniser's own, so the window never waits for either;
// results come back to the event loop's thread.

#include "core/speech/speech_audio.h"
#include "core/speech/speech_recognizer.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <optional>

struct PocketSphinxModel {
    QString acousticModel;   // folder
    QString languageModel;   // .lm.bin
    QString dictionary;      // .dict
    // The decoder's shared library, loaded when a decoder is first made.
    QString decoderLibrary = installedDecoder();
    bool exists() const;
    // The decoder library the program was built against.
    static QString installedDecoder();
    // The US English model of the Debian package, where it installs.
    static PocketSphinxModel system();
};

class PocketSphinxWorker;

class PocketSphinxRecognizer final : public QObject, public SpeechRecognizer {
    Q_OBJECT
public:
    PocketSphinxRecognizer(PocketSphinxModel model, SpeechAudioFactory makeSource, QObject* parent = nullptr);
    ~PocketSphinxRecognizer() override;

    QCoro::Task<bool> initialize(ErrorHandler onError, StatusHandler onStatus) override;
    void listen(ResultHandler onResult) override;
    void stop() override;
    void cancel() override;

Q_SIGNALS:
    void initialised(bool available);
    // The worker's answer to a load, relayed to this object's thread (see initialize).
    void modelLoaded(bool ok);

private:
    void endSource();
    void report(const QString& status);
    void fail(const QString& message);

    PocketSphinxModel m_model;
    SpeechAudioFactory m_makeSource;
    ErrorHandler m_onError;
    StatusHandler m_onStatus;
    ResultHandler m_onResult;
    std::optional<bool> m_available;
    bool m_initialising = false;
    // Each listening session has its number; results of an earlier one are dropped.
    int m_session = 0;
    bool m_listening = false;
    std::unique_ptr<SpeechAudioSource> m_source;
    QThread m_thread;
    PocketSphinxWorker* m_worker = nullptr;
};
