/*
 * Turns sound from a WAV file or an audio input into one sample layout and hands it on in blocks
 * through the audio signal. Both sources pass their raw bytes through toSpeechPcm, so a listener
 * never has to deal with formats. The file source converts everything in start and then lets a
 * timer drive next, while the microphone source converts whatever its device has ready. A start
 * that cannot deliver emits failed before it returns, so handlers have to be connected first.
 */
#include "core/speech/speech_audio.h"

#include "core/logging/log_categories.h"
#include "core/media/media_library.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <vector>

namespace speech {

QByteArray toSpeechPcm(const QByteArray& data, const QAudioFormat& format)
{
    const int channels = format.channelCount();
    const int rate = format.sampleRate();
    const int bytes = format.bytesPerSample();
    if (channels <= 0 || rate <= 0 || bytes <= 0)
        return {};
    const auto sampleFormat = format.sampleFormat();
    // Already in the target layout: only an odd trailing byte, half a sample, is cut off.
    if (sampleFormat == QAudioFormat::Int16 && channels == 1 && rate == kSampleRate)
        return data.left(data.size() - data.size() % 2);
    if (sampleFormat != QAudioFormat::Int16 && sampleFormat != QAudioFormat::Int32
        && sampleFormat != QAudioFormat::Float)
        return {};
    // Whole frames only; the division drops an incomplete frame at the end, which keeps the reads
    // below inside the data.
    const qsizetype frames = data.size() / (qsizetype(bytes) * channels);
    std::vector<float> mono(size_t(frames), 0.0f);
    const char* p = data.constData();
    for (qsizetype f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c, p += bytes) {
            switch (sampleFormat) {
            case QAudioFormat::Int16: sum += float(qFromLittleEndian<qint16>(p)) / 32768.0f; break;
            case QAudioFormat::Int32: sum += float(double(qFromLittleEndian<qint32>(p)) / 2147483648.0); break;
            default: sum += qFromLittleEndian<float>(p); break;
            }
        }
        mono[size_t(f)] = sum / float(channels);
    }
    // 4800 frames at 48 kHz become 1600; the fraction is cut, so the last output position stays
    // within the input.
    const qsizetype outFrames = rate == kSampleRate ? frames : qsizetype(double(frames) * kSampleRate / rate);
    QByteArray out(outFrames * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < outFrames; ++i) {
        float v;
        if (rate == kSampleRate) {
            v = mono[size_t(i)];
        } else {
            const double at = double(i) * rate / kSampleRate;
            const auto lo = qsizetype(std::floor(at));
            // When the rate goes up, the last position can fall past the final frame: 100 frames
            // at 8 kHz give 200, and output 199 sits at 99.5, so frame 99 serves as both
            // neighbours.
            const auto hi = std::min(lo + 1, frames - 1);
            const double t = at - double(lo);
            v = float(mono[size_t(lo)] * (1.0 - t) + mono[size_t(hi)] * t);
        }
        // Full scale 1.0 scales to 32768, one more than 16 bits hold, hence the clamp before the
        // narrowing.
        const auto s = qint16(std::clamp<long>(std::lround(double(v) * 32768.0), -32768, 32767));
        qToLittleEndian<qint16>(s, out.data() + i * 2);
    }
    return out;
}

std::optional<WavAudio> readWav(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<QAudioFormat> format;
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(file.constData() + at + 4);
        const qsizetype body = at + 8;
        // A chunk that claims more than the file holds ends the parse, so the fmt reads below stay
        // in bounds; data is exempt because its length is cut to fit.
        if (qsizetype(size) > file.size() - body && id != "data")
            return std::nullopt;
        if (id == "fmt ") {
            if (size < 16)
                return std::nullopt;
            const auto tag = qFromLittleEndian<quint16>(file.constData() + body);
            const auto channels = qFromLittleEndian<quint16>(file.constData() + body + 2);
            const auto rate = qFromLittleEndian<quint32>(file.constData() + body + 4);
            const auto bits = qFromLittleEndian<quint16>(file.constData() + body + 14);
            // 1: integer PCM; 0xFFFE: the extensible header, which espeak-ng and sox write for PCM too.
            if ((tag != 1 && tag != 0xFFFE) || bits != 16 || channels == 0 || rate == 0 || rate > 384000)
                return std::nullopt;
            QAudioFormat f;
            f.setSampleFormat(QAudioFormat::Int16);
            f.setChannelCount(channels);
            f.setSampleRate(int(rate));
            format = f;
        } else if (id == "data") {
            // Samples mean nothing without their format, so a data chunk ahead of the fmt chunk is
            // refused.
            if (!format)
                return std::nullopt;
            // Writers that stream leave the size unset; take what the file holds.
            const qsizetype length = std::min<qsizetype>(size, file.size() - body);
            return WavAudio{*format, file.mid(body, length)};
        }
        // Chunks are padded to an even length: one of 5 bytes with its body at 20 is followed by
        // the next header at 26.
        at = body + qsizetype(size) + (size % 2);
    }
    return std::nullopt;
}

}  // namespace speech

// 100 ms makes 3200 bytes: 1600 samples of two bytes. The minimum of 1 ms keeps a chunk at 32
// bytes or more, so next always moves forward.
WavFileAudioSource::WavFileAudioSource(QString path, int chunkMs, int paceMs, QObject* parent)
    : SpeechAudioSource(parent), m_path(std::move(path)), m_chunkBytes(std::max(1, chunkMs) * speech::kSampleRate / 1000 * 2)
{
    m_timer.setInterval(std::max(0, paceMs));
    connect(&m_timer, &QTimer::timeout, this, &WavFileAudioSource::next);
}

bool WavFileAudioSource::available() const
{
    return QFile::exists(m_path);
}

void WavFileAudioSource::start()
{
    QFile file(m_path);
    std::optional<speech::WavAudio> wav;
    if (file.open(QIODevice::ReadOnly))
        wav = speech::readWav(file.readAll());
    if (!wav) {
        Q_EMIT failed(QStringLiteral("Not a 16-bit PCM WAV file: %1").arg(m_path));
        return;
    }
    m_pcm = speech::toSpeechPcm(wav->samples, wav->format);
    m_offset = 0;
    // The first chunk comes from the event loop, not from inside start. A file without samples
    // still starts, and its first tick reports the end.
    m_timer.start();
}

void WavFileAudioSource::stop()
{
    m_timer.stop();
    m_pcm.clear();
    m_offset = 0;
}

void WavFileAudioSource::next()
{
    // The end is noticed one tick after the last chunk: 250 ms of sound in 100 ms chunks takes
    // three ticks, and the fourth emits ended. The timer is stopped first, so no further tick
    // follows the signal.
    if (m_offset >= m_pcm.size()) {
        stop();
        Q_EMIT ended();
        return;
    }
    const QByteArray chunk = m_pcm.mid(m_offset, m_chunkBytes);
    m_offset += chunk.size();
    Q_EMIT audio(chunk);
}

MicrophoneAudioSource::MicrophoneAudioSource(QObject* parent) : SpeechAudioSource(parent) {}

MicrophoneAudioSource::~MicrophoneAudioSource()
{
    stop();
}

bool MicrophoneAudioSource::available() const
{
    return media::hasAudioInput();
}

void MicrophoneAudioSource::start()
{
    if (!media::hasAudioInput()) {
        Q_EMIT failed(QStringLiteral("No audio input"));
        return;
    }
    QAudioFormat wanted;
    wanted.setSampleRate(speech::kSampleRate);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Int16);
    std::optional<media::AudioInput> input = media::openAudioInput(wanted);
    if (!input) {
        Q_EMIT failed(QStringLiteral("The audio input could not be opened"));
        return;
    }
    // The conversion goes by the format the input reports, not by the one asked for.
    m_format = input->format;
    m_device = input->device;
    m_input = std::move(input->owner);
    connect(m_device, &QIODevice::readyRead, this, [this] {
        if (!m_device)
            return;
        const QByteArray pcm = speech::toSpeechPcm(m_device->readAll(), m_format);
        if (!pcm.isEmpty())
            Q_EMIT audio(pcm);
    });
}

void MicrophoneAudioSource::stop()
{
    // Disconnected before the input is released, so closing it cannot deliver more audio. A second
    // call finds nothing left to do, which lets the destructor call this unconditionally.
    if (m_device)
        disconnect(m_device, nullptr, this, nullptr);
    m_input.reset();
    m_device = nullptr;
}
