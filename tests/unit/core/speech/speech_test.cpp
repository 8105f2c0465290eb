#include "core/speech/pocketsphinx_recognizer.h"
#include "core/speech/speech_audio.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

namespace speech_test {

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(TAVRIN_SOURCE_DIR "/tests/fixtures/speech/") + QString::fromLatin1(name);
}

QByteArray samples16(std::initializer_list<qint16> values)
{
    QByteArray out(qsizetype(values.size()) * 2, Qt::Uninitialized);
    int i = 0;
    for (qint16 v : values)
        qToLittleEndian<qint16>(v, out.data() + 2 * i++);
    return out;
}

QList<qint16> values16(const QByteArray& pcm)
{
    QList<qint16> out;
    for (qsizetype i = 0; i + 1 < pcm.size(); i += 2)
        out << qFromLittleEndian<qint16>(pcm.constData() + i);
    return out;
}

QByteArray wav(quint16 tag, quint16 channels, quint32 rate, quint16 bits, const QByteArray& data, bool withFmt = true)
{
    QByteArray fmt(16, '\0');
    qToLittleEndian<quint16>(tag, fmt.data());
    qToLittleEndian<quint16>(channels, fmt.data() + 2);
    qToLittleEndian<quint32>(rate, fmt.data() + 4);
    qToLittleEndian<quint32>(rate * channels * bits / 8, fmt.data() + 8);
    qToLittleEndian<quint16>(quint16(channels * bits / 8), fmt.data() + 12);
    qToLittleEndian<quint16>(bits, fmt.data() + 14);
    auto chunk = [](const char* id, const QByteArray& body) {
        QByteArray c(id, 4);
        QByteArray size(4, '\0');
        qToLittleEndian<quint32>(quint32(body.size()), size.data());
        return c + size + body;
    };
    const QByteArray body = QByteArray("WAVE") + (withFmt ? chunk("fmt ", fmt) : QByteArray()) + chunk("LIST", "ab")
                            + chunk("data", data);
    return chunk("RIFF", body);
}

// What one listening session told its handlers, in order.
struct Session {
    QStringList statuses;
    QStringList errors;
    QStringList partial;
    QStringList finals;
};

std::unique_ptr<PocketSphinxRecognizer> recognizer(const QString& file, PocketSphinxModel model = PocketSphinxModel::system())
{
    return std::make_unique<PocketSphinxRecognizer>(
        std::move(model), [file] { return std::make_unique<WavFileAudioSource>(file, 100, 0); });
}

}  // namespace

class SpeechTest : public QObject {
    Q_OBJECT
private slots:
    void wavFilesAreRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        const QByteArray data = samples16({1, 2, 3, 4});
        QTest::newRow("pcm, other chunk before data") << wav(1, 1, 16000, 16, data) << true << 1 << 16000;
        QTest::newRow("extensible header") << wav(0xFFFE, 2, 22050, 16, data) << true << 2 << 22050;
        QTest::newRow("8-bit") << wav(1, 1, 16000, 8, data) << false << 0 << 0;
        QTest::newRow("compressed") << wav(3, 1, 16000, 16, data) << false << 0 << 0;
        QTest::newRow("data before format") << wav(1, 1, 16000, 16, data, false) << false << 0 << 0;
        QTest::newRow("not a RIFF file") << QByteArray("ID3\x03 not audio at all") << false << 0 << 0;
        QTest::newRow("cut in the header") << wav(1, 1, 16000, 16, data).left(30) << false << 0 << 0;
    }
    void wavFilesAreRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, read);
        const auto audio = speech::readWav(file);
        QCOMPARE(audio.has_value(), read);
        if (!read)
            return;
        QFETCH(int, channels);
        QFETCH(int, rate);
        QCOMPARE(audio->format.channelCount(), channels);
        QCOMPARE(audio->format.sampleRate(), rate);
        QCOMPARE(audio->samples, samples16({1, 2, 3, 4}));
    }

    void audioBecomesSixteenKilohertzMono()
    {
        QAudioFormat mono16;
        mono16.setSampleFormat(QAudioFormat::Int16);
        mono16.setChannelCount(1);
        mono16.setSampleRate(16000);
        // Already the speech format: unchanged, the extremes too.
        QCOMPARE(values16(speech::toSpeechPcm(samples16({0, 1000, -32768, 32767}), mono16)),
                 (QList<qint16>{0, 1000, -32768, 32767}));

        // Two channels at twice the rate: channels averaged, every other frame kept, in between
        // interpolated.
        QAudioFormat stereo32;
        stereo32.setSampleFormat(QAudioFormat::Int16);
        stereo32.setChannelCount(2);
        stereo32.setSampleRate(32000);
        const auto out = values16(speech::toSpeechPcm(samples16({1000, 3000, 0, 0, -2000, -2000, 0, 0}), stereo32));
        QCOMPARE(out, (QList<qint16>{2000, -2000}));

        QAudioFormat floats;
        floats.setSampleFormat(QAudioFormat::Float);
        floats.setChannelCount(1);
        floats.setSampleRate(16000);
        QByteArray f(8, '\0');
        qToLittleEndian<float>(0.5f, f.data());
        qToLittleEndian<float>(-2.0f, f.data() + 4);   // out of range: clipped
        QCOMPARE(values16(speech::toSpeechPcm(f, floats)), (QList<qint16>{16384, -32768}));

        QAudioFormat unusable;
        unusable.setSampleFormat(QAudioFormat::UInt8);
        unusable.setChannelCount(1);
        unusable.setSampleRate(16000);
        QVERIFY(speech::toSpeechPcm(QByteArray(4, '\x10'), unusable).isEmpty());
    }

    // A microphone plugged in after a first "no" is found when asked again.
    void inputThatAppearsLaterIsFound()
    {
        QTemporaryDir dir;
        const QString later = dir.path() + "/later.wav";
        int looked = 0;
        PocketSphinxRecognizer r(PocketSphinxModel::system(), [&] {
            ++looked;
            return std::make_unique<WavFileAudioSource>(later, 100, 0);
        });
        QCOMPARE(testing::await(r.initialize({}, {})), false);
        QVERIFY(QFile::copy(fixture("whats_in_production.wav"), later));
        testing::await(r.initialize({}, {}));  // yes where the model and its decoder are installed
        QCOMPARE(looked, 2);
    }

    void unavailableWithoutInputOrModel()
    {
        auto noFile = recognizer(fixture("missing.wav"));
        QCOMPARE(testing::await(noFile->initialize({}, {})), false);

        auto noModel = recognizer(fixture("whats_in_production.wav"),
                                  PocketSphinxModel{"/nonexistent/en-us", "/nonexistent/en-us.lm.bin", "/nonexistent/x.dict"});
        QCOMPARE(testing::await(noModel->initialize({}, {})), false);
        QCOMPARE(testing::await(noModel->initialize({}, {})), false);

        // The model is there but its decoder library is not: unavailable, not a crash.
        if (PocketSphinxModel::system().exists()) {
            PocketSphinxModel noDecoder = PocketSphinxModel::system();
            noDecoder.decoderLibrary = QStringLiteral("libtavrin-no-such-decoder.so.0");
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The speech decoder did not load"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the speech model did not load"));
            QCOMPARE(testing::await(recognizer(fixture("whats_in_production.wav"), noDecoder)->initialize({}, {})),
                     false);
        }

        // Listening anyway reports an error and nothing else.
        QStringList errors;
        QStringList results;
        testing::await(noModel->initialize([&](const QString& e) { errors << e; }, {}));
        noModel->listen([&](const QString& words, bool) { results << words; });
        QCOMPARE(errors.size(), 1);
        QVERIFY(results.isEmpty());
    }

    // The model loads on the recogniser's thread, and its answer is taken on the caller's: the state
    // is set and `initialised` told there, also when the load fails at once (no decoder library),
    // before the caller could otherwise have started to listen for it.
    void theLoadIsAnsweredOnTheCallersThread_data()
    {
        QTest::addColumn<bool>("withDecoder");
        QTest::newRow("a model that loads") << true;
        QTest::newRow("a decoder that is missing") << false;
    }
    void theLoadIsAnsweredOnTheCallersThread()
    {
        QFETCH(bool, withDecoder);
        if (!PocketSphinxModel::system().exists())
            QSKIP("the speech model is not installed");
        PocketSphinxModel model = PocketSphinxModel::system();
        if (!withDecoder) {
            // A name of its own: a library's load is tried (and warned about) once per run.
            model.decoderLibrary = QStringLiteral("libtavrin-absent-decoder.so.0");
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The speech decoder did not load"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the speech model did not load"));
        }
        auto r = recognizer(fixture("whats_in_production.wav"), model);
        QThread* toldOn = nullptr;
        connect(r.get(), &PocketSphinxRecognizer::initialised, r.get(),
                [&toldOn] { toldOn = QThread::currentThread(); }, Qt::DirectConnection);
        QCOMPARE(testing::await(r->initialize({}, {})), withDecoder);
        QCOMPARE(toldOn, QThread::currentThread());
    }

    void recordedSpeechIsDictated()
    {
        if (!PocketSphinxModel::system().exists())
            QSKIP("The English speech model is not installed");
        auto r = recognizer(fixture("whats_in_production.wav"));
        Session s;
        QSignalSpy initialised(r.get(), &PocketSphinxRecognizer::initialised);

        // Two callers while the model loads: the second waits for the first one's answer.
        auto first = r->initialize([&](const QString& e) { s.errors << e; }, [&](const QString& st) { s.statuses << st; });
        auto second = r->initialize([&](const QString& e) { s.errors << e; }, [&](const QString& st) { s.statuses << st; });
        QCOMPARE(testing::await(std::move(second)), true);
        QCOMPARE(testing::await(std::move(first)), true);
        QCOMPARE(initialised.size(), 1);

        r->listen([&](const QString& words, bool final) { (final ? s.finals : s.partial) << words; });
        QVERIFY(testing::waitFor([&] { return !s.finals.isEmpty(); }, 60000));
        testing::spin(50);
        QCOMPARE(s.statuses, (QStringList{"listening", "notListening", "done"}));
        QVERIFY(s.errors.isEmpty());
        QVERIFY2(!s.partial.isEmpty(), "partial results while the audio comes in");
        QCOMPARE(s.finals.size(), 1);
        // The model hears synthetic speech only roughly: what it heard is not checked word for word.
        QVERIFY(!s.finals.first().isEmpty());
        QVERIFY(s.partial.size() >= 2);

        // Cancelling ends a session without a final result; the next session still works.
        Session cancelled;
        r->listen([&](const QString& words, bool final) { (final ? cancelled.finals : cancelled.partial) << words; });
        r->cancel();
        testing::spin(300);
        QVERIFY(cancelled.finals.isEmpty());

        // Stopping at once still gives a final result (of what was heard up to then).
        Session stopped;
        r->listen([&](const QString& words, bool final) { (final ? stopped.finals : stopped.partial) << words; });
        r->stop();
        QVERIFY(testing::waitFor([&] { return !stopped.finals.isEmpty(); }, 10000));
        QCOMPARE(stopped.finals.size(), 1);
    }
};

TAVRIN_TEST_GUILESS_MAIN(SpeechTest)

}  // namespace speech_test

#include "speech_test.moc"
