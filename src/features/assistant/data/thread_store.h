#pragma once
// The device's saved conversations: one JSON text under "assistant.threads" in the preferences.

#include "core/di/container.h"
#include "core/settings/preferences.h"
#include "features/assistant/domain/chat_thread.h"

#include <memory>

class ThreadStore {
public:
    static const QString key;          // "assistant.threads"
    static constexpr int kMaxStored = 20;

    explicit ThreadStore(std::shared_ptr<Preferences> preferences) : m_preferences(std::move(preferences)) {}

    // The stored threads in stored order; text that cannot be read in full gives no threads (the
    // text stays until the next write replaces it).
    QList<ChatThread> read() const;
    // Stores the first 20 threads of the list. A failed write is not reported.
    void write(const QList<ChatThread>& threads) const;

    static QList<ChatThread> decode(const QString& text);
    static QString encode(const QList<ChatThread>& threads);

private:
    std::shared_ptr<Preferences> m_preferences;
};

extern const di::Provider<std::shared_ptr<ThreadStore>> threadStoreProvider;
