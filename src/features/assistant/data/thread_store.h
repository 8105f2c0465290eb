#pragma once
// The saved conversations of one user on one server: one JSON text in the preferences under
// "assistant.threads." + the owner (see ThreadStore::keyFor). They hold the user's deals and figures,
// so the next user to sign in on the same desktop account never reads them.

#include "core/di/container.h"
#include "core/outbox/mutation_outbox_scope.h"
#include "core/settings/preferences.h"
#include "features/assistant/domain/chat_thread.h"

#include <memory>
#include <optional>

// Whose conversations these are: the session's server and user name, as for the outbox.
using ConversationOwner = MutationOutboxScope;

class ThreadStore {
public:
    // "assistant.threads": where conversations were kept before they had an owner, and the start of
    // every owner's key.
    static const QString key;
    static constexpr int kMaxStored = 20;

    // key + "." + encoded server + "." + encoded user (URI component encoding, as the outbox's key).
    static QString keyFor(const ConversationOwner& owner);
    // Conversations stored before they had an owner go to the first owner who opens a store: moved
    // under that owner's key unless the owner already has stored ones (then they stay where they are).
    static void adoptUnowned(Preferences& preferences, const ConversationOwner& owner);

    explicit ThreadStore(std::shared_ptr<Preferences> preferences, QString storageKey = key)
        : m_preferences(std::move(preferences)), m_key(std::move(storageKey))
    {
    }

    struct Loaded {
        QList<ChatThread> threads;
        // Some stored text could not be read; it was kept aside.
        bool unreadablePart = false;
    };
    // Every stored thread that can be read, in stored order. When something could not be read, the
    // whole text is kept aside once under the key + ".unreadable-<local time>" and the readable
    // threads are stored in its place, so the next read finds nothing to report; while the text
    // cannot be kept aside it stays as it was.
    Loaded load() const;
    QList<ChatThread> read() const { return load().threads; }
    // Stores the first 20 threads of the list. A failed write is not reported.
    void write(const QList<ChatThread>& threads) const;

    const QString& storageKey() const { return m_key; }

    struct Decoded {
        QList<ChatThread> threads;
        bool damaged = false;  // something was left out
    };
    // Reads what can be read: a thread of the wrong shape is left out, a text cut short keeps the
    // threads finished before the cut; text that is no list keeps nothing.
    static Decoded decodeSalvaging(const QString& text);
    static QList<ChatThread> decode(const QString& text) { return decodeSalvaging(text).threads; }
    static QString encode(const QList<ChatThread>& threads);

private:
    std::shared_ptr<Preferences> m_preferences;
    QString m_key;
};

// The owner of the conversations while this session is current; none when signed out. It follows the
// session but changes only when the owner does, so what watches it is not made anew by a change of
// the session that keeps its user and server (a restore that ends as it began, say).
class ConversationOwnerNotifier : public di::Notifier<std::optional<ConversationOwner>> {
public:
    di::Subscription session;
};
extern const di::NotifierProvider<ConversationOwnerNotifier> conversationOwnerProvider;
// The signed-in owner's store; none when signed out (nothing is then read or written).
extern const di::Provider<std::shared_ptr<ThreadStore>> threadStoreProvider;
