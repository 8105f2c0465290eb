#include "features/assistant/application/assistant_turns.h"

#include "core/api/api_providers.h"
#include "core/logging/log_categories.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/assistant_channel.h"
#include "features/assistant/data/assistant_info.h"
#include "features/assistant/data/local_assistant.h"
#include "features/assistant/data/remote_assistant.h"

#include <QPointer>
#include <QStringList>
#include <qcoro/qcoroasyncgenerator.h>

namespace {

// One per session of an owner: made anew at every change of the owner, also when the same user comes
// back, so a turn knows whether the session that started it still runs.
struct ConversationSession {};
constinit const di::Provider<std::shared_ptr<ConversationSession>> conversationSessionProvider(
    u"conversationSessionProvider", [](di::Ref ref) {
        ref.watch(conversationOwnerProvider);
        return std::make_shared<ConversationSession>();
    });

QDateTime nowOf(di::Container& container)
{
    const Clock clock = container.read(clockProvider);
    return clock ? clock() : QDateTime::currentDateTime();
}

std::optional<ChatThread> savedThread(di::Container& container, const QString& id)
{
    for (const ChatThread& t : container.read(threadsControllerProvider)) {
        if (t.id == id)
            return t;
    }
    return std::nullopt;
}

// The thread a turn writes to. Its messages are the turn's own copy: only the turn adds to them
// while it runs, and the open thread may be another one (or this one opened again from its stale
// saved copy). The name is the user's, wherever the user last gave it.
//
// A turn belongs to the session that started it: once another has begun (a sign-out, another user or
// server, the same user signing in again), nothing of it reaches what that session shows, and its
// thread is saved among the conversations of the user who started it.
class TurnThread {
public:
    TurnThread(di::Container& container, std::optional<ChatThread> start)
        : m_container(&container), m_thread(std::move(start)), m_session(container.read(conversationSessionProvider)),
          m_owner(container.read(conversationOwnerProvider))
    {
        m_store = container.read(threadStoreProvider);
        m_wasSaved = m_thread && savedThread(container, m_thread->id).has_value();
    }

    QString id() const { return m_thread ? m_thread->id : QString(); }
    QList<ChatMessage> messages() const { return m_thread ? m_thread->messages : QList<ChatMessage>(); }

    // The session that started the turn is still the current one.
    bool current() const { return m_container && m_container->read(conversationSessionProvider) == m_session; }

    void append(const ChatMessage& message)
    {
        if (!m_container)
            return;
        const QDateTime now = nowOf(*m_container);
        if (!m_thread) {
            m_thread = ChatThread{microsId(now), {message}, now, std::nullopt};
            if (!current())
                return;
            // A new thread is what the user is looking at, unless another was opened meanwhile.
            auto active = m_container->notifier(activeThreadProvider);
            if (!active->state())
                active->set(*m_thread);
            return;
        }
        auto messages = m_thread->messages;
        messages << message;
        put(m_thread->copyWith(std::move(messages), now));
    }

    void replace(const ChatMessage& message)
    {
        if (!m_container || !m_thread)
            return;
        auto messages = m_thread->messages;
        for (auto& m : messages) {
            if (m.id == message.id) {
                m = message;
                put(m_thread->copyWith(std::move(messages)));
                return;
            }
        }
        append(message);
    }

    // Keeps the thread first in the saved list, unless the user deleted it while the turn ran.
    void save()
    {
        if (!m_container || !m_thread)
            return;
        const bool ownersList = m_container->read(conversationOwnerProvider) == m_owner;
        if (!ownersList) {
            saveForOwner();
            return;
        }
        // The owner's own list; when the same user has signed in again meanwhile, the open thread is
        // no longer this turn's, so its name is the turn's own.
        ChatThread thread = *m_thread;
        thread.name = current() ? currentName() : m_thread->name;
        if (m_wasSaved && !savedThread(*m_container, thread.id))
            return;
        m_container->notifier(threadsControllerProvider)->save(thread);
    }

private:
    // Another owner is signed in (or none): the thread goes first among the stored conversations of
    // the user who started the turn, as the threads controller saves them.
    void saveForOwner()
    {
        if (!m_store || m_thread->isEmpty())
            return;
        QList<ChatThread> stored = m_store->read();
        std::optional<QString> name = m_thread->name;
        QList<ChatThread> next;
        for (const ChatThread& t : stored) {
            if (t.id == m_thread->id)
                name = t.name;
            else
                next << t;
        }
        if (m_wasSaved && next.size() == stored.size())
            return;  // deleted while the turn ran
        ChatThread thread = *m_thread;
        thread.name = name;
        next.prepend(thread);
        m_store->write(next);
    }

    std::optional<QString> currentName() const
    {
        const auto active = m_container->read(activeThreadProvider);
        if (active && active->id == m_thread->id)
            return active->name;
        if (const auto saved = savedThread(*m_container, m_thread->id))
            return saved->name;
        return m_thread->name;
    }

    void put(ChatThread thread)
    {
        if (!current()) {
            m_thread = thread;
            return;
        }
        thread.name = currentName();
        m_thread = thread;
        auto active = m_container->notifier(activeThreadProvider);
        if (active->state() && active->state()->id == thread.id)
            active->set(thread);
    }

    QPointer<di::Container> m_container;
    std::optional<ChatThread> m_thread;
    std::shared_ptr<ConversationSession> m_session;
    std::optional<ConversationOwner> m_owner;
    std::shared_ptr<ThreadStore> m_store;
    bool m_wasSaved = false;
};

// The reply a turn builds from its events.
struct Reply {
    enum class Kind { Answer, Confirmation };

    Kind kind;
    QString id;
    bool fromFallback = false;
    QString text;
    std::optional<ContextCardKind> card;
    std::optional<AssistantFailure> failure;
    bool published = false;

    void publish(di::Container& container, TurnThread& thread)
    {
        ChatMessage message;
        message.id = id;
        message.role = ChatRole::Assistant;
        message.body = text;
        message.sentAt = nowOf(container);
        message.card = card;
        message.failure = failure;
        message.unrecognised = text.isEmpty() && !card && !failure;
        message.fromFallback = fromFallback;
        if (published) {
            thread.replace(message);
        } else {
            published = true;
            thread.append(message);
        }
    }

    void fold(di::Container& container, TurnThread& thread, const AssistantEvent& event)
    {
        if (const auto* delta = std::get_if<AssistantDelta>(&event)) {
            if (delta->text.isEmpty())
                return;
            text += delta->text;
            publish(container, thread);
        } else if (const auto* tool = std::get_if<AssistantToolActivity>(&event)) {
            if (thread.current())
                container.notifier(assistantActivityProvider)->set(tool->tool);
        } else if (const auto* pending = std::get_if<AssistantNeedsConfirmation>(&event)) {
            // A proposal made for the user who has signed out since is never offered to the next one.
            if (thread.current())
                container.notifier(pendingConfirmationProvider)->set(*pending, thread.id());
            if (kind == Kind::Answer && pending->text && !pending->text->isEmpty())
                text = *pending->text;
        } else if (const auto* done = std::get_if<AssistantDone>(&event)) {
            if (done->text && !done->text->isEmpty())
                text = *done->text;
            if (kind == Kind::Answer)
                card = done->card;
        } else if (const auto* failed = std::get_if<AssistantFailed>(&event)) {
            failure = failed->reason;
        }
    }
};

// Reads the turn into the reply, then ends it: busy and the activity cleared, the thread saved, in
// every case; an error of the stream then reaches the caller.
QCoro::Task<void> runTurn(QPointer<di::Container> container, TurnThread thread, Reply reply,
                          QCoro::AsyncGenerator<AssistantEvent> turn)
{
    std::exception_ptr error;
    try {
        QCORO_FOREACH(const AssistantEvent& event, turn)
        {
            if (!container)
                break;
            reply.fold(*container, thread, event);
        }
        if (container)
            reply.publish(*container, thread);
    } catch (...) {
        error = std::current_exception();
    }
    if (!container)
        co_return;
    // Busy and the activity of a session that has ended went with it.
    if (thread.current()) {
        container->notifier(assistantBusyProvider)->finish();
        container->notifier(assistantActivityProvider)->clear();
    }
    thread.save();
    if (error)
        std::rethrow_exception(error);
}

std::shared_ptr<AssistantRepository> repositoryOf(di::Container& container)
{
    auto repository = container.read(assistantRepositoryProvider);
    return repository ? repository : LocalAssistant::shared();
}

}  // namespace

// The conversation's state goes with its owner: a sign-out leaves nothing of it to the next session.
constinit const di::NotifierProvider<AssistantBusy> assistantBusyProvider(
    u"assistantBusyProvider",
    [](di::Ref ref) {
        ref.watch(conversationOwnerProvider);
        return std::make_shared<AssistantBusy>();
    },
    [](AssistantBusy&, di::Ref) { return false; });

constinit const di::NotifierProvider<AssistantActivity> assistantActivityProvider(
    u"assistantActivityProvider",
    [](di::Ref ref) {
        ref.watch(conversationOwnerProvider);
        return std::make_shared<AssistantActivity>();
    },
    [](AssistantActivity&, di::Ref) { return std::optional<QString>(); });

constinit const di::NotifierProvider<PendingConfirmation> pendingConfirmationProvider(
    u"pendingConfirmationProvider",
    [](di::Ref ref) {
        ref.watch(conversationOwnerProvider);
        return std::make_shared<PendingConfirmation>();
    },
    [](PendingConfirmation&, di::Ref) { return std::optional<AssistantNeedsConfirmation>(); });

constinit const di::Provider<std::shared_ptr<AssistantRepository>> assistantRepositoryProvider(
    u"assistantRepositoryProvider", [](di::Ref ref) -> std::shared_ptr<AssistantRepository> {
        auto channel = ref.watch(assistantChannelProvider);
        if (!channel)
            return LocalAssistant::shared();
        return std::make_shared<RemoteAssistant>(ref.watch(frappeClientProvider), std::move(channel),
                                                 ref.read(timerSourceProvider));
    });

constinit const di::Provider<bool> assistantIsRemoteProvider(u"assistantIsRemoteProvider", [](di::Ref ref) {
    return dynamic_cast<RemoteAssistant*>(ref.watch(assistantRepositoryProvider).get()) != nullptr;
});

QCoro::Task<void> sendMessage(di::Container& container, QString text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        co_return;
    QPointer<di::Container> guard(&container);

    ChatMessage user;
    user.id = microsId(nowOf(container));
    user.role = ChatRole::User;
    user.body = trimmed;
    user.sentAt = nowOf(container);
    TurnThread thread(container, container.read(activeThreadProvider));
    thread.append(user);
    container.notifier(assistantBusyProvider)->start();

    retryFailedAssistantInfo(container);
    try {
        co_await container.future(assistantInfoProvider);
    } catch (...) {
        // No info: the assistant provider gives the local assistant.
    }
    if (!guard)
        co_return;
    if (!thread.current()) {
        // Signed out while the info loaded: the message is kept in its owner's conversations and
        // never sent with the next session's credentials.
        thread.save();
        co_return;
    }

    Reply reply{.kind = Reply::Kind::Answer, .id = microsId(nowOf(container)) + QStringLiteral("-reply")};
    reply.fromFallback = !container.read(assistantIsRemoteProvider);
    const auto repository = repositoryOf(container);
    qCDebug(logAssistant) << "turn" << reply.id << "of thread" << thread.id()
                          << (reply.fromFallback ? "on the local assistant" : "on the server");
    auto turn = repository->send(thread.messages(), trimmed);
    co_await runTurn(guard, std::move(thread), std::move(reply), std::move(turn));
}

QCoro::Task<void> approvePendingAction(di::Container& container)
{
    auto pending = container.notifier(pendingConfirmationProvider);
    if (!pending->state())
        co_return;
    const AssistantNeedsConfirmation confirmation = *pending->state();
    const QString owner = pending->threadId();

    // The proposal's own thread, wherever it is now; a thread deleted since gets a new one.
    std::optional<ChatThread> start;
    const auto active = container.read(activeThreadProvider);
    if (active && active->id == owner)
        start = active;
    else
        start = savedThread(container, owner);
    TurnThread thread(container, start);
    const QList<ChatMessage> history = thread.messages();

    pending->clear();
    container.notifier(assistantBusyProvider)->start();

    Reply reply{.kind = Reply::Kind::Confirmation, .id = microsId(nowOf(container)) + QStringLiteral("-confirmed")};
    QStringList callIds;
    for (const PendingToolCall& call : confirmation.calls)
        callIds << call.id;
    QString lastUserMessage;
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        if (it->role == ChatRole::User) {
            lastUserMessage = it->body;
            break;
        }
    }
    auto turn = repositoryOf(container)->confirm(callIds, history, lastUserMessage, confirmation.turnId);
    co_await runTurn(QPointer<di::Container>(&container), std::move(thread), std::move(reply), std::move(turn));
}

QCoro::Task<void> rejectPendingAction(di::Container& container)
{
    auto pending = container.notifier(pendingConfirmationProvider);
    if (!pending->state())
        co_return;
    QStringList callIds;
    for (const PendingToolCall& call : pending->state()->calls)
        callIds << call.id;
    pending->clear();
    try {
        co_await repositoryOf(container)->reject(callIds);
    } catch (const std::exception& e) {
        qCDebug(logAssistant) << "refusal not delivered:" << e.what();
    } catch (...) {
        qCDebug(logAssistant) << "refusal not delivered";
    }
}
