/*
 * Turns microphone audio into words with PocketSphinx, keeping the decoder on a thread of its own.
 * The recogniser lives on its owner's thread and sends the worker queued calls; the worker answers
 * with signals. initialize() must have succeeded before listen(), after which audio flows from the
 * source through the recogniser to the worker. Each utterance carries a session number, and both
 * sides drop whatever bears an old one. stop() still waits for a final result, while cancel() and
 * fail() give it up.
 */
#include "core/speech/pocketsphinx_recognizer.h"

#include "core/logging/log_categories.h"
#include "core/platform/shared_library.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <qcoro/qcorosignal.h>

#include <map>
#include <optional>

#include <pocketsphinx.h>

bool PocketSphinxModel::exists() const
{
    // The acoustic model is a directory, the other two are checked for mere existence.
    return QFileInfo(acousticModel).isDir() && QFileInfo::exists(languageModel) && QFileInfo::exists(dictionary);
}

QString PocketSphinxModel::installedDecoder()
{
    return QStringLiteral(TAVRIN_POCKETSPHINX_LIBRARY);
}

PocketSphinxModel PocketSphinxModel::system()
{
    const QString dir = QStringLiteral("/usr/share/pocketsphinx/model/en-us/");
    return {dir + QStringLiteral("en-us"), dir + QStringLiteral("en-us.lm.bin"),
            dir + QStringLiteral("cmudict-en-us.dict")};
}

namespace {

// The decoder's library, with its base library, linear algebra and Fortran run-time, is over a
// megabyte in memory: it is loaded when a decoder is first made, so a run that never dictates (no
// microphone, no model) does not carry it. Each library is loaded once and kept for the rest of the
// run.
struct PocketSphinxApi {
    // The pointer types come from the library's header through decltype, so they follow its
    // declarations without linking to it.
    decltype(&ps_args) args = nullptr;
    decltype(&cmd_ln_init) configInit = nullptr;
    decltype(&cmd_ln_free_r) configFree = nullptr;
    decltype(&ps_init) init = nullptr;
    decltype(&ps_free) free = nullptr;
    decltype(&ps_start_utt) startUtterance = nullptr;
    decltype(&ps_process_raw) processRaw = nullptr;
    decltype(&ps_end_utt) endUtterance = nullptr;
    decltype(&ps_get_hyp) hypothesis = nullptr;

    // Nothing when the library or one of its functions is missing.
    static const PocketSphinxApi* get(const QString& libraryName)
    {
        // The cache is shared by the speech threads of all recognisers, hence the lock. A failed
        // load is stored as nullopt and not tried again. The returned pointer stays valid because
        // std::map does not move its elements when others are added.
        static QMutex mutex;
        static std::map<QString, std::optional<PocketSphinxApi>> loaded;
        const QMutexLocker lock(&mutex);
        auto found = loaded.find(libraryName);
        if (found == loaded.end())
            found = loaded.emplace(libraryName, load(libraryName)).first;
        return found->second ? &*found->second : nullptr;
    }

private:
    static std::optional<PocketSphinxApi> load(const QString& libraryName)
    {
        desktop::SharedLibrary library(libraryName);
        if (!library.loaded()) {
            qCWarning(logAssistant) << "The speech decoder did not load:" << library.error();
            return std::nullopt;
        }
        PocketSphinxApi api;
        library.resolve(api.args, "ps_args");
        library.resolve(api.configInit, "cmd_ln_init");
        library.resolve(api.configFree, "cmd_ln_free_r");
        library.resolve(api.init, "ps_init");
        library.resolve(api.free, "ps_free");
        library.resolve(api.startUtterance, "ps_start_utt");
        library.resolve(api.processRaw, "ps_process_raw");
        library.resolve(api.endUtterance, "ps_end_utt");
        library.resolve(api.hypothesis, "ps_get_hyp");
        // Asked once after all the lookups, so a table with a null entry never leaves this
        // function.
        if (!library.complete()) {
            qCWarning(logAssistant) << "The speech decoder lacks a function this program uses";
            library.unload();
            return std::nullopt;
        }
        return api;
    }
};

}  // namespace

// Lives on the recogniser's thread: the decoder is touched only there.
class PocketSphinxWorker : public QObject {
    Q_OBJECT
public:
    ~PocketSphinxWorker() override
    {
        // The decoder was built from the configuration, so it goes first. m_api is set whenever
        // either pointer is.
        if (m_decoder)
            m_api->free(m_decoder);
        if (m_config)
            m_api->configFree(m_config);
    }

    void load(const PocketSphinxModel& model)
    {
        // These arrays must outlive the configInit() call, which receives pointers into them.
        const QByteArray hmm = QFile::encodeName(model.acousticModel);
        const QByteArray lm = QFile::encodeName(model.languageModel);
        const QByteArray dict = QFile::encodeName(model.dictionary);
        m_api = PocketSphinxApi::get(model.decoderLibrary);
        if (!m_api) {
            Q_EMIT loaded(false);
            return;
        }
        // The last nullptr ends the variable argument list; without it the library would read past
        // the arguments.
        m_config = m_api->configInit(nullptr, m_api->args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(),
                                     "-dict", dict.constData(), "-logfn", "/dev/null", nullptr);
        // A failed configuration and a failed decoder both end in loaded(false).
        m_decoder = m_config ? m_api->init(m_config) : nullptr;
        Q_EMIT loaded(m_decoder != nullptr);
    }

    void begin(int session)
    {
        m_session = session;
        m_last.clear();
        // With no decoder the right side is not evaluated, so m_api may be null here.
        m_inUtterance = m_decoder && m_api->startUtterance(m_decoder) >= 0;
        if (!m_inUtterance)
            Q_EMIT failed(session, QStringLiteral("The decoder could not start"));
    }

    void process(int session, const QByteArray& pcm)
    {
        // Audio queued before a cancel, or after a failed start, ends here.
        if (session != m_session || !m_inUtterance)
            return;
        // The length is in 16-bit samples: 3200 bytes are 1600 samples, and an odd last byte is
        // left out. The two FALSE flags ask for the search to run now and say that more audio may
        // follow.
        m_api->processRaw(m_decoder, reinterpret_cast<const int16*>(pcm.constData()), size_t(pcm.size() / 2),
                          FALSE, FALSE);
        const QString words = hypothesis();
        // Many chunks change nothing, so an interim result goes out just when the words differ.
        if (words != m_last) {
            m_last = words;
            Q_EMIT result(session, words, false);
        }
    }

    void finish(int session, bool keep)
    {
        // A second finish() for the same session does nothing, which lets cancel() follow stop().
        if (session != m_session || !m_inUtterance)
            return;
        m_inUtterance = false;
        // The utterance is closed before the hypothesis is read, so the final words include the
        // decoder's last pass.
        m_api->endUtterance(m_decoder);
        if (keep)
            Q_EMIT result(session, hypothesis(), true);
    }

Q_SIGNALS:
    void loaded(bool ok);
    void result(int session, const QString& words, bool final);
    void failed(int session, const QString& message);

private:
    QString hypothesis()
    {
        // The library returns null when it has recognised nothing; that becomes an empty text.
        const char* hyp = m_api->hypothesis(m_decoder, nullptr);
        return hyp ? QString::fromUtf8(hyp).simplified() : QString();
    }

    const PocketSphinxApi* m_api = nullptr;
    cmd_ln_t* m_config = nullptr;
    ps_decoder_t* m_decoder = nullptr;
    int m_session = 0;
    bool m_inUtterance = false;
    QString m_last;
};

PocketSphinxRecognizer::PocketSphinxRecognizer(PocketSphinxModel model, SpeechAudioFactory makeSource, QObject* parent)
    : QObject(parent), m_model(std::move(model)), m_makeSource(std::move(makeSource))
{
    m_thread.setObjectName(QStringLiteral("speech"));
}

PocketSphinxRecognizer::~PocketSphinxRecognizer()
{
    endSource();
    // A QThread must not be destroyed while it runs. quit() ends its event loop, wait() blocks
    // until it is over, and the finished connection disposes of the worker.
    if (m_thread.isRunning()) {
        m_thread.quit();
        m_thread.wait();
    }
}

QCoro::Task<bool> PocketSphinxRecognizer::initialize(ErrorHandler onError, StatusHandler onStatus)
{
    // The handlers are replaced on each call, even when the answer is already known.
    m_onError = std::move(onError);
    m_onStatus = std::move(onStatus);
    if (m_available)
        co_return *m_available;
    // A call made during a load waits for the first one's answer instead of making a second
    // worker. The recogniser may be deleted meanwhile, hence the guarded pointer.
    if (m_initialising) {
        QPointer<PocketSphinxRecognizer> self(this);
        const bool answer = co_await qCoro(this, &PocketSphinxRecognizer::initialised);
        co_return self ? answer : false;
    }
    // This source is made just for the question and dropped; listen() makes its own.
    const bool hasInput = m_makeSource && m_makeSource()->available();
    if (!hasInput || !m_model.exists()) {
        // Not kept: a microphone plugged in (or a model installed) later is found at the next call.
        qCDebug(logAssistant) << "Dictation unavailable:" << (hasInput ? "no speech model" : "no audio input");
        co_return false;
    }
    m_initialising = true;
    m_worker = new PocketSphinxWorker;
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &PocketSphinxWorker::result, this, [this](int session, const QString& words, bool final) {
        // cancel() and fail() raise m_session, so a result already on its way no longer matches.
        // For example, session 1 is cancelled, the counter becomes 2, and the next listen() uses
        // 3.
        if (session != m_session || !m_onResult)
            return;
        // Copied because the member is cleared for a final result, and because a handler that
        // calls listen() or cancel() would replace the function while it runs.
        const auto onResult = m_onResult;
        if (final) {
            m_onResult = nullptr;
            report(speech::kDone);
        }
        onResult(words, final);
    });
    connect(m_worker, &PocketSphinxWorker::failed, this, [this](int session, const QString& message) {
        if (session == m_session)
            fail(message);
    });
    // The worker's answer is relayed through a signal of this object, connected before the load is
    // asked for: awaited on the worker itself, the rest of this coroutine would run on the speech
    // thread, and a load that fails at once could answer before the wait had begun to listen.
    connect(m_worker, &PocketSphinxWorker::loaded, this,
            [this](bool ok) { Q_EMIT modelLoaded(ok); }, Qt::QueuedConnection);
    m_thread.start();
    QPointer<PocketSphinxRecognizer> self(this);
    // A copy travels to the speech thread, so the member is not read from there.
    const auto model = m_model;
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, model] { worker->load(model); }, Qt::QueuedConnection);
    const bool ok = co_await qCoro(this, &PocketSphinxRecognizer::modelLoaded);
    if (!self)
        co_return false;
    if (!ok)
        qCWarning(logAssistant) << "Dictation unavailable: the speech model did not load";
    // The state is settled before initialised() wakes the waiting calls. Unlike a missing
    // microphone, a failed load is kept, and later calls return false at once.
    m_initialising = false;
    m_available = ok;
    Q_EMIT initialised(ok);
    co_return ok;
}

void PocketSphinxRecognizer::listen(ResultHandler onResult)
{
    if (!m_available.value_or(false)) {
        fail(QStringLiteral("Speech recognition is not available"));
        return;
    }
    // A new session ends the one before without its final result.
    if (m_listening)
        cancel();
    // After stop() a final result may still be due, and m_listening is already false. The new
    // number is then what drops it, and its finish() is queued ahead of this begin().
    const int session = ++m_session;
    m_onResult = std::move(onResult);
    m_source = m_makeSource();
    auto* worker = m_worker;
    // Queued before the source starts, so the worker has opened the utterance when the first audio
    // reaches it.
    QMetaObject::invokeMethod(worker, [worker, session] { worker->begin(session); }, Qt::QueuedConnection);
    connect(m_source.get(), &SpeechAudioSource::audio, this, [worker, session](const QByteArray& pcm) {
        QMetaObject::invokeMethod(worker, [worker, session, pcm] { worker->process(session, pcm); },
                                  Qt::QueuedConnection);
    });
    // Queued, so that stop() and fail() do not release the source from within its own signal.
    connect(m_source.get(), &SpeechAudioSource::ended, this, [this] { stop(); }, Qt::QueuedConnection);
    connect(m_source.get(), &SpeechAudioSource::failed, this, [this](const QString& message) { fail(message); },
            Qt::QueuedConnection);
    m_listening = true;
    report(speech::kListening);
    m_source->start();
}

void PocketSphinxRecognizer::stop()
{
    if (!m_listening)
        return;
    // m_onResult and m_session stay as they are, since the final result still has to pass the
    // check in initialize().
    m_listening = false;
    endSource();
    report(speech::kNotListening);
    // Queued behind the audio already handed over, so the final result has heard all of it.
    auto* worker = m_worker;
    const int session = m_session;
    QMetaObject::invokeMethod(worker, [worker, session] { worker->finish(session, true); }, Qt::QueuedConnection);
}

void PocketSphinxRecognizer::cancel()
{
    // A handler without listening means stop() was called and the final result is pending; that is
    // cancelled too.
    if (!m_listening && !m_onResult)
        return;
    const bool wasListening = m_listening;
    m_listening = false;
    m_onResult = nullptr;
    endSource();
    auto* worker = m_worker;
    // The worker gets the old number, which it still knows, while the raised counter shuts out its
    // late results.
    const int session = m_session++;
    if (worker)
        QMetaObject::invokeMethod(worker, [worker, session] { worker->finish(session, false); },
                                  Qt::QueuedConnection);
    // After stop() this status has already been reported.
    if (wasListening)
        report(speech::kNotListening);
}

void PocketSphinxRecognizer::endSource()
{
    if (!m_source)
        return;
    // Disconnected first, so nothing emitted during stop() comes back here or reaches the worker.
    m_source->disconnect(this);
    m_source->stop();
    // Signals of this source may still be queued; it goes once they are delivered.
    m_source.release()->deleteLater();
}

void PocketSphinxRecognizer::report(const QString& status)
{
    if (m_onStatus)
        m_onStatus(status);
}

void PocketSphinxRecognizer::fail(const QString& message)
{
    qCDebug(logAssistant) << "Dictation error:" << message;
    // Waiting for a final result counts as listening here, so the caller also hears the end of
    // that session.
    const bool wasListening = m_listening || m_onResult;
    m_listening = false;
    m_onResult = nullptr;
    endSource();
    // There is no worker when listen() was called before a successful device and model check.
    if (m_worker) {
        auto* worker = m_worker;
        const int session = m_session++;
        QMetaObject::invokeMethod(worker, [worker, session] { worker->finish(session, false); },
                                  Qt::QueuedConnection);
    }
    // The error comes before the status change, after the session has been fully taken down.
    if (m_onError)
        m_onError(message);
    if (wasListening)
        report(speech::kNotListening);
}

#include "pocketsphinx_recognizer.moc"
