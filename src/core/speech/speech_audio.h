#pragma once
// Where dictation's audio comes from: the default microphone, or a recorded WAV file that stands in
// for it (tests, machines without a microphone). Every source hands on 16 kHz mono signed 16-bit
// samples, which is what the speech model was trained on.

#include "core/media/media_library.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>
#include <memory>

class QIODevice;

namespace speech {
inline constexpr int kSampleRate = 16000;

// Samples of `format` (signed 16-bit, 32-bit or float, any rate and channel count) as 16 kHz mono
// signed 16-bit: channels are averaged, the rate is converted by linear interpolation. An unusable
// format gives nothing.
QByteArray toSpeechPcm(const QByteArray& data, const QAudioFormat& format);

// A RIFF/WAVE file of uncompressed 16-bit samples: its format and the bytes of its data chunk.
struct WavAudio {
    QAudioFormat format;
    QByteArray samples;
};
// Nothing for a file that is not such a WAV file.
std::optional<WavAudio> readWav(const QByteArray& file);
}  // namespace speech

class SpeechAudioSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Whether there is anything to listen to (a microphone, a readable file).
    virtual bool available() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    // 16 kHz mono signed 16-bit samples.
    void audio(const QByteArray& pcm);
    // The source ran out by itself (the end of a file); nothing follows.
    void ended();
    void failed(const QString& message);
};

// Plays a WAV file in chunks of `chunkMs` of audio, one chunk every `paceMs` (0: as fast as the event
// loop allows), then says it ended.
class WavFileAudioSource final : public SpeechAudioSource {
    Q_OBJECT
public:
    explicit WavFileAudioSource(QString path, int chunkMs = 100, int paceMs = 100, QObject* parent = nullptr);
    bool available() const override;
    void start() override;
    void stop() override;

private:
    void next();

    QString m_path;
    int m_chunkBytes;
    QByteArray m_pcm;
    qsizetype m_offset = 0;
    QTimer m_timer;
};

// The system's default audio input.
class MicrophoneAudioSource final : public SpeechAudioSource {
    Q_OBJECT
public:
    explicit MicrophoneAudioSource(QObject* parent = nullptr);
    ~MicrophoneAudioSource() override;
    bool available() const override;
    void start() override;
    void stop() override;

private:
    std::unique_ptr<QObject, media::AudioInput::Close> m_input;  // stops the input when it goes
    QPointer<QIODevice> m_device;
    QAudioFormat m_format;
};

// Makes a fresh source for each listening session.
using SpeechAudioFactory = std::function<std::unique_ptr<SpeechAudioSource>()>;
