/*
 * Keeps the list of saved threads and the open thread as two separate states, and updates both
 * where an operation concerns both. The list is loaded from the store on build; a save, a removal
 * or a rename sets a new list and then writes it back whole if there is a store. The open thread
 * is a copy: append and replaceMessage change it in memory only, and it reaches the list when it
 * is passed to save.
 */
#include "features/assistant/application/threads_controller.h"

#include <utility>

// The source is in milliseconds, so the last three digits are zero: 1700000000123 ms gives
// "1700000000123000". Two moments within the same millisecond give the same id.
QString microsId(const QDateTime& when) { return QString::number(when.toMSecsSinceEpoch() * 1000); }

std::shared_ptr<ActiveThread> ThreadsController::active() const
{
    // Null without a container, so callers test the result before using it.
    return container() ? container()->notifier(activeThreadProvider) : nullptr;
}

std::optional<ChatThread> ActiveThread::build(di::Ref ref)
{
    // Another user's open conversation is never shown: the open thread goes with its owner.
    ref.watch(conversationOwnerProvider);
    return std::nullopt;
}

void ActiveThread::append(const ChatMessage& message)
{
    // Read at each use: a test's fixed clock, and the open thread survives no rebuild.
    const Clock clock = container() ? container()->read(clockProvider) : Clock();
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    if (!state()) {
        // The same moment serves as id and as update time, and the thread starts without a name of
        // its own.
        setState(ChatThread{microsId(now), {message}, now, std::nullopt});
        return;
    }
    auto messages = state()->messages;
    messages << message;
    setState(state()->copyWith(std::move(messages), now));
}

void ActiveThread::replaceMessage(const ChatMessage& message)
{
    // With no thread open the message is dropped, whereas append would start a thread for it.
    if (!state())
        return;
    auto messages = state()->messages;
    for (auto& m : messages) {
        if (m.id == message.id) {
            m = message;
            setState(state()->copyWith(std::move(messages)));
            // The list being looped over has just been moved from, so the loop has to end here.
            return;
        }
    }
    append(message);
}

QList<ChatThread> ThreadsController::build(di::Ref ref)
{
    m_store = ref.watch(threadStoreProvider);
    if (!m_store)
        return {};
    // A rebuild with another store replaces the whole list by what that store holds.
    ThreadStore::Loaded loaded = m_store->load();
    m_unreadablePart = loaded.unreadablePart;
    // The explicit move is needed because a member of a local object is not moved implicitly on
    // return.
    return std::move(loaded.threads);
}

bool ThreadsController::takeUnreadableNotice()
{
    // Reads and resets the flag in one step, so a second call gives false until another load sets
    // it.
    return std::exchange(m_unreadablePart, false);
}

void ThreadsController::save(const ChatThread& thread)
{
    if (thread.isEmpty())
        return;
    // The saved thread goes first and the others keep their order: saving B into A, B, C gives B,
    // A, C. An id not in the list is added, so saving a removed thread brings it back.
    QList<ChatThread> next{thread};
    for (const auto& t : state()) {
        if (t.id != thread.id)
            next << t;
    }
    setState(next);
    if (m_store)
        m_store->write(next);
}

void ThreadsController::startNew()
{
    if (auto a = active())
        a->clear();
}

void ThreadsController::open(const QString& id)
{
    // An unknown id leaves the open thread as it is.
    for (const auto& t : state()) {
        if (t.id == id) {
            if (auto a = active())
                a->set(t);
            return;
        }
    }
}

void ThreadsController::remove(const QString& id)
{
    QList<ChatThread> next;
    for (const auto& t : state()) {
        if (t.id != id)
            next << t;
    }
    // Equal sizes mean that no thread had this id, so nothing is set or written.
    if (next.size() == state().size())
        return;
    setState(next);
    if (auto a = active(); a && a->state() && a->state()->id == id)
        a->clear();
    if (m_store)
        m_store->write(next);
}

template <class F>
void ThreadsController::replaceWhere(const QString& id, F change)
{
    QList<ChatThread> next = state();
    for (auto& t : next) {
        if (t.id != id)
            continue;
        t = change(t);
        const ChatThread changed = t;
        setState(next);
        if (auto a = active(); a && a->state() && a->state()->id == id)
            a->set(changed);
        if (m_store)
            m_store->write(next);
        return;
    }
}

void ThreadsController::rename(const QString& id, const QString& name)
{
    const QString trimmed = name.trimmed();
    const std::optional<QString> newName = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    // Keeps the update time and the place in the list: renaming B in A, B, C leaves it second.
    replaceWhere(id, [&](const ChatThread& t) { return ChatThread{t.id, t.messages, t.updatedAt, newName}; });
}

constinit const di::NotifierProvider<ActiveThread> activeThreadProvider(
    u"activeThreadProvider", [](di::Ref) { return std::make_shared<ActiveThread>(); },
    [](ActiveThread& active, di::Ref ref) { return active.build(ref); });

constinit const di::NotifierProvider<ThreadsController> threadsControllerProvider(
    u"threadsControllerProvider", [](di::Ref) { return std::make_shared<ThreadsController>(); },
    [](ThreadsController& controller, di::Ref ref) { return controller.build(ref); });
