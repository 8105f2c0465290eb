#pragma once
// The turns of the conversation: sending a message, approving or refusing the tool calls the
// assistant proposes, and the state a running turn shows (busy, the tool being run, the pending
// proposal). The assistant is the server's over the realtime channel when the server offers one,
// else the local one.
//
// A turn belongs to the thread that received its message: the user may start a new chat, open or
// rename another thread while a reply streams, and the reply and the final save still go to the
// turn's own thread (a thread deleted during its turn stays deleted). The operations are free
// coroutines over the container; they never throw before their first suspension, and an error of
// the event stream reaches the caller after busy, the activity and the save have been dealt with:
//
//   co_await sendMessage(container, text);   // completes when the turn has ended and been saved

#include "core/di/container.h"
#include "features/assistant/data/assistant_repository.h"
#include "features/assistant/domain/assistant_event.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// Whether a turn is running.
class AssistantBusy : public di::Notifier<bool> {
public:
    void start() { setState(true); }
    void finish() { setState(false); }
};

// The tool that the running turn reported last, or none.
class AssistantActivity : public di::Notifier<std::optional<QString>> {
public:
    void set(const QString& tool) { setState(tool); }
    void clear() { setState(std::nullopt); }
};

// The tool calls waiting for the user's decision, or none, with the thread whose turn proposed them
// (the approval's reply goes there).
class PendingConfirmation : public di::Notifier<std::optional<AssistantNeedsConfirmation>> {
public:
    void set(const AssistantNeedsConfirmation& confirmation, const QString& threadId)
    {
        m_threadId = threadId;
        setState(confirmation);
    }
    void clear()
    {
        m_threadId.clear();
        setState(std::nullopt);
    }
    const QString& threadId() const { return m_threadId; }

private:
    QString m_threadId;
};

extern const di::NotifierProvider<AssistantBusy> assistantBusyProvider;
extern const di::NotifierProvider<AssistantActivity> assistantActivityProvider;
extern const di::NotifierProvider<PendingConfirmation> pendingConfirmationProvider;

// The local assistant without a realtime channel, else the server's (rebuilt with the channel and
// the client).
extern const di::Provider<std::shared_ptr<AssistantRepository>> assistantRepositoryProvider;
// True exactly when the assistant in use is the server's.
extern const di::Provider<bool> assistantIsRemoteProvider;

// Sends the trimmed text (blank text does nothing) into the open thread, starting one when none is
// open, and folds the answer into one reply ("<micros>-reply"). Waits for the server's assistant
// info first, so that the choice of assistant rests on it.
QCoro::Task<void> sendMessage(di::Container& container, QString text);

// Confirms the pending calls (none pending: nothing) and folds the answer into one reply
// ("<micros>-confirmed", never a card, never from the local assistant). The pending calls are
// cleared before anything is sent, so a second approval right after the first sends nothing.
QCoro::Task<void> approvePendingAction(di::Container& container);

// Refuses the pending calls (none pending: nothing): clears them and tells the assistant; its
// errors are ignored. The thread, busy and the activity stay as they are.
QCoro::Task<void> rejectPendingAction(di::Container& container);
