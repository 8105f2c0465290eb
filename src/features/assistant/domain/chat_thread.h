#pragma once
// A conversation with the assistant, kept only on this device. Records are immutable values: every
// change makes a new one.

#include "core/json/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

enum class ChatRole { User, Assistant };
enum class ContextCardKind { Attention, Deals, Tasks, Production };
enum class MessageSource { Owner, Customer, Telegram, Whatsapp, Email, Unknown };
enum class AssistantFailure {
    NotConfigured, ProviderUnavailable, RateLimited, ToolError, TimedOut, ModelNotFound, ContextTooLarge,
    Offline, Refused, Unknown
};

// "user" is the user; anything else (or nothing) is the assistant.
ChatRole chatRoleFromWire(const std::optional<QString>& text);
QString wireOf(ChatRole role);
// Exact, case-sensitive.
std::optional<ContextCardKind> contextCardKindFromWire(const std::optional<QString>& text);
QString wireOf(ContextCardKind kind);
// Trimmed and lower-cased; no text gives none, an unknown text gives Unknown.
std::optional<MessageSource> messageSourceFromWire(const std::optional<QString>& text);
QString wireOf(MessageSource source);
// By exact value name ("offline", "rateLimited"); anything else gives none.
std::optional<AssistantFailure> assistantFailureFromName(const std::optional<QString>& name);
QString nameOf(AssistantFailure failure);

// The stored date form: local time, yyyy-MM-ddTHH:mm:ss.zzz, no zone.
QString storedDateText(const QDateTime& when);

// Thrown by the readers for stored text of the wrong shape; the store reads it as no threads.
class ThreadFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ChatMessage {
    QString id;
    ChatRole role = ChatRole::Assistant;
    QString body;
    QDateTime sentAt;
    std::optional<ContextCardKind> card;
    std::optional<AssistantFailure> failure;
    bool unrecognised = false;
    bool fromFallback = false;
    std::optional<MessageSource> source;
    std::optional<QString> sourceLabel;
    bool operator==(const ChatMessage&) const = default;

    Json toJson() const;
    static ChatMessage fromJson(const Json& object);   // throws ThreadFormatError
};

struct ChatThread {
    QString id;
    QList<ChatMessage> messages;
    QDateTime updatedAt;
    std::optional<QString> name;
    bool operator==(const ChatThread&) const = default;

    // The user's name when not blank, else the first non-blank user message, else "".
    QString title() const;
    bool isEmpty() const { return messages.isEmpty(); }
    ChatThread copyWith(QList<ChatMessage> newMessages, std::optional<QDateTime> newUpdatedAt = std::nullopt) const;

    Json toJson() const;
    static ChatThread fromJson(const Json& object);    // throws ThreadFormatError
};

enum class ThreadBand { Today, Yesterday, Earlier };

struct ThreadGroup {
    ThreadBand band;
    QList<ChatThread> threads;     // newest first
    bool operator==(const ThreadGroup&) const = default;
};

// The day bands of the thread lists, relative to `now` (local time); empty bands are left out.
QList<ThreadGroup> groupThreads(const QList<ChatThread>& threads, const QDateTime& now);
