#include "features/assistant/presentation/speech_dictation.h"

#include "core/logging/log_categories.h"
#include "core/logging/start_detached.h"
#include "core/presentation/after_frame.h"
#include "core/speech/speech_recognizer.h"

#include <QPointer>
#include <qcoro/qcorosignal.h>

SpeechDictation::SpeechDictation(QObject* parent) : ViewModel(logAssistant, parent) {}

SpeechDictation::~SpeechDictation()
{
    dispose();
}

void SpeechDictation::started()
{
    // Initialised as the screen opens, so that the platform asks for the microphone then and not at
    // the first press of the button; once the screen shows, since asking for the microphone takes the
    // sound system's libraries and its server's answer (a press before that waits for the answer).
    if (auto* c = container()) {
        guarded("Dictation unavailable", [&] { m_recognizer = c->read(speechRecognizerProvider); });
    }
    afterNextFrame(this, [this] {
        QPointer<SpeechDictation> self(this);
        startDetached(logAssistant, "Dictation not prepared", [self]() -> QCoro::Task<void> {
            if (self)
                co_await self->ensureReady();
        });
    });
}

QCoro::Task<bool> SpeechDictation::ensureReady()
{
    QPointer<SpeechDictation> self(this);
    // A yes is kept; a no is asked again, since a microphone may have been plugged in since.
    if (m_answered && m_available)
        co_return true;
    if (m_asking) {
        co_await qCoro(this, &SpeechDictation::ready);
        co_return self ? self->m_available : false;
    }
    m_asking = true;
    m_initialised = true;
    Q_EMIT changed();
    bool answer = false;
    if (auto recognizer = m_recognizer) {
        // Handlers and task are named first: GCC 12 destroys temporaries made inside a co_await
        // expression twice.
        SpeechRecognizer::ErrorHandler onError = [self](const QString&) {
            if (self)
                self->setListening(false);
        };
        SpeechRecognizer::StatusHandler onStatus = [self](const QString& status) {
            if (self)
                self->setListening(status == speech::kListening);
        };
        try {
            auto initialising = recognizer->initialize(std::move(onError), std::move(onStatus));
            answer = co_await std::move(initialising);
        } catch (const std::exception& error) {
            qCDebug(logAssistant).noquote() << "Dictation unavailable: " + QString::fromUtf8(error.what());
            answer = false;
        }
    }
    if (!self)
        co_return false;
    m_available = answer;
    m_answered = true;
    m_asking = false;
    Q_EMIT changed();
    Q_EMIT ready();
    co_return answer;
}

QCoro::Task<void> SpeechDictation::start(std::function<void(const QString&)> onWords)
{
    QPointer<SpeechDictation> self(this);
    const bool ready = co_await ensureReady();
    if (!self || !ready || !m_recognizer)
        co_return;
    setListening(true);
    m_recognizer->listen([self, onWords = std::move(onWords)](const QString& words, bool) {
        if (self && onWords)
            onWords(words);
    });
}

void SpeechDictation::stop()
{
    setListening(false);
    if (m_recognizer)
        m_recognizer->stop();
}

void SpeechDictation::dispose()
{
    if (m_recognizer)
        m_recognizer->cancel();
}

void SpeechDictation::toggle()
{
    QPointer<SpeechDictation> self(this);
    startDetached(logAssistant, "Dictation not toggled", [self]() -> QCoro::Task<void> {
        if (self)
            co_await self->toggleAsync();
    });
}

QCoro::Task<void> SpeechDictation::toggleAsync()
{
    QPointer<SpeechDictation> self(this);
    if (!m_listening) {
        const bool ready = co_await ensureReady();
        if (!self)
            co_return;
        if (!ready) {
            Q_EMIT unavailable();
            co_return;
        }
    }
    if (m_listening) {
        stop();
    } else {
        std::function<void(const QString&)> onWords = [self](const QString& words) {
            if (self)
                Q_EMIT self->wordsRecognised(words);
        };
        auto starting = start(std::move(onWords));
        co_await std::move(starting);
    }
    if (self)
        Q_EMIT changed();
}

void SpeechDictation::setListening(bool listening)
{
    if (m_listening == listening)
        return;
    m_listening = listening;
    Q_EMIT changed();
}
