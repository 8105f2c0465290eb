#pragma once
// Dictation for the chat composer, one per chat screen: the recogniser is initialised as the screen
// shows (a yes is kept for the screen's life; after a no, each press of the microphone button asks
// again, so a microphone plugged in later is found), listening starts and stops with the composer's
// microphone button, and every result replaces the composer's text.

#include "core/presentation/view_model.h"

#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class SpeechRecognizer;

class SpeechDictation : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(bool initialised READ initialised NOTIFY changed)
    Q_PROPERTY(bool listening READ listening NOTIFY changed)
public:
    explicit SpeechDictation(QObject* parent = nullptr);
    ~SpeechDictation() override;

    bool available() const { return m_available; }
    bool initialised() const { return m_initialised; }
    bool listening() const { return m_listening; }

    // Whether dictation can be used. Initialises the recogniser on the first call and again after a
    // no; a call made while that runs waits for its answer.
    QCoro::Task<bool> ensureReady();
    QCoro::Task<void> start(std::function<void(const QString&)> onWords);
    void stop();
    // Ends listening without a final result.
    void dispose();

    // The composer's microphone button: unavailable -> `unavailable()`; listening -> stop; else start,
    // each result arriving as `wordsRecognised`.
    Q_INVOKABLE void toggle();

Q_SIGNALS:
    void changed();
    // Initialisation answered (the chat screen rebuilds).
    void ready();
    void wordsRecognised(const QString& words);
    void unavailable();

protected:
    void started() override;

private:
    QCoro::Task<void> toggleAsync();
    void setListening(bool listening);

    std::shared_ptr<SpeechRecognizer> m_recognizer;
    bool m_available = false;
    bool m_initialised = false;
    bool m_answered = false;
    bool m_asking = false;
    bool m_listening = false;
};
