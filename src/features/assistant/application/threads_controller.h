#pragma once
// The saved conversations (most recently saved first) and the open one. The sidebar lists the saved
// ones and starts, opens, renames and deletes them; the turns of the assistant save the open one.

#include "core/di/container.h"
#include "core/time/clock.h"
#include "features/assistant/data/thread_store.h"

#include <optional>

// An id made from a moment, in microseconds since the epoch: threads and messages are named by when
// they began.
QString microsId(const QDateTime& when);

// The open conversation, or none: the next message then starts a new one. It goes with the
// conversations' owner (a sign-out closes it).
class ActiveThread : public di::Notifier<std::optional<ChatThread>> {
public:
    std::optional<ChatThread> build(di::Ref ref);
    void clear() { setState(std::nullopt); }
    void set(const ChatThread& thread) { setState(thread); }
    // Starts a thread (id: the clock's microseconds) when none is open; sets `updatedAt` to now.
    void append(const ChatMessage& message);
    // Replaces the message with the same id (`updatedAt` unchanged), else appends it.
    void replaceMessage(const ChatMessage& message);
};

class ThreadsController : public di::Notifier<QList<ChatThread>> {
public:
    QList<ChatThread> build(di::Ref ref);

    // Keeps the thread as the most recently saved one; a thread without messages is ignored.
    void save(const ChatThread& thread);
    void startNew();
    void open(const QString& id);
    // `delete` is a C++ keyword.
    void remove(const QString& id);
    // The name is trimmed; blanks remove the name.
    void rename(const QString& id, const QString& name);
    // True once after a read that left out conversations that could not be read, so that the user is
    // told once.
    bool takeUnreadableNotice();

private:
    template <class F>
    void replaceWhere(const QString& id, F change);

    std::shared_ptr<ActiveThread> active() const;

    std::shared_ptr<ThreadStore> m_store;
    bool m_unreadablePart = false;
};

extern const di::NotifierProvider<ActiveThread> activeThreadProvider;
extern const di::NotifierProvider<ThreadsController> threadsControllerProvider;
