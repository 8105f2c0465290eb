#pragma once
// The secrets every start needs (the server address and the credentials) are read from the Secret
// Service on a thread of their own from the first moment of the process, so the session restore finds
// them ready instead of asking the keyring only after the interface has loaded (the keychain library
// runs its requests one after the other on the UI thread's event loop).
//
// Only an answer the keyring gave is used, and once: the first read of each key takes it. A failure is
// not used at all: that read goes to the keychain library as before, which reports it as it always
// did. A write or removal of a key drops its early answer.

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace secret_prefetch {

// Starts reading `keys` of `service`, in that order. Called once, right after the application object
// is made (the thread uses the toolkit's objects); `stop` (or the end of the process) must follow.
void start(const QString& service, const QStringList& keys);
// The run ends: answers still under way go nowhere.
void stop();

// What the keyring answered for one key: the stored text, or nullopt when nothing is stored.
struct Answer {
    std::optional<QString> text;
};

// The early answer for `key` of `service`, waiting for it while the read is under way; nullopt when
// there is none to use (not asked early, already taken, dropped by a write, or the read failed).
QCoro::Task<std::optional<Answer>> take(QString service, QString key);
// Whether `key` of `service` holds a secret, as far as the keyring has answered by now; the answer
// stays for `take`. nullopt while the read is under way, when it failed, or when the key was not
// asked early.
std::optional<bool> stored(const QString& service, const QString& key);
// The same, giving the keyring up to `wait` to answer for `key` (not for the keys asked after it).
// This thread's events are handled meanwhile (the QML engine's loading thread, for one, has this
// thread set up each module it loads).
std::optional<bool> storedWithin(const QString& service, const QString& key, std::chrono::milliseconds wait);
// A write or removal of `key`: its early answer is stale.
void forget(const QString& service, const QString& key);

}  // namespace secret_prefetch
