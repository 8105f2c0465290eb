/*
 * Turns the state of the active conversation into the flat list of rows the chat screen shows.
 * Four followed providers trigger the same full rebuild, which reads them afresh, so no row is
 * patched in place. Row content reaches the screen through the row model, while `changed`
 * announces only the flags. Sending just launches a turn; its effects come back through the
 * followed providers.
 */
#include "features/assistant/presentation/chat_view_model.h"

#include "features/assistant/application/assistant_turns.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/presentation/message_views.h"

#include <QPointer>

// These role names are the same fourteen keys that messageRow writes, so a role added in one place
// has to be added in the other.
ChatViewModel::ChatViewModel(QObject* parent)
    : ViewModel(logAssistant, parent),
      m_rows(new RowListModel({"kind", "key", "messageId", "role", "body", "card", "failure", "unrecognised",
                               "fromFallback", "source", "sourceLabel", "activity", "hasActivity", "message"},
                              this))
{
}

void ChatViewModel::started()
{
    const auto refresh = [this](const auto&) { rebuild(); };
    // The && chain stops at the first provider that cannot be followed, which leaves m_available
    // false and makes rebuild a no-op. The flag is set only after the last follow, so the first
    // rows come from the explicit rebuild below.
    m_available = follow(activeThreadProvider, refresh, false) && follow(assistantBusyProvider, refresh, false)
                  && follow(assistantActivityProvider, refresh, false)
                  && follow(pendingConfirmationProvider, refresh, false);
    follow(assistantIsRemoteProvider, [this](bool remote) {
        if (remote == m_remote)
            return;
        m_remote = remote;
        Q_EMIT changed();
    });
    rebuild();
}

// Absent optionals become empty strings, so each role has a value in each row. The "message:"
// prefix keeps an id from colliding with the keys of the confirmation and typing rows.
QVariantMap ChatViewModel::messageRow(const ChatMessage& m)
{
    return {{QStringLiteral("kind"), QStringLiteral("message")},
            {QStringLiteral("key"), QStringLiteral("message:") + m.id},
            {QStringLiteral("messageId"), m.id},
            {QStringLiteral("role"), wireOf(m.role)},
            {QStringLiteral("body"), m.body},
            {QStringLiteral("card"), m.card ? wireOf(*m.card) : QString()},
            {QStringLiteral("failure"), m.failure ? nameOf(*m.failure) : QString()},
            {QStringLiteral("unrecognised"), m.unrecognised},
            {QStringLiteral("fromFallback"), m.fromFallback},
            {QStringLiteral("source"), m.source ? wireOf(*m.source) : QString()},
            {QStringLiteral("sourceLabel"), m.sourceLabel.value_or(QString())},
            {QStringLiteral("activity"), QString()},
            {QStringLiteral("hasActivity"), false},
            {QStringLiteral("message"), chatMessageRow(m)}};
}

void ChatViewModel::rebuild()
{
    if (!m_available)
        return;
    act("Conversation not shown", [this](di::Container& c) {
        const auto thread = c.read(activeThreadProvider);
        const bool busy = c.read(assistantBusyProvider);
        const auto activity = c.read(assistantActivityProvider);
        const auto pending = c.read(pendingConfirmationProvider);
        QList<QVariantMap> rows;
        if (thread) {
            for (const auto& message : thread->messages)
                rows << messageRow(message);
        }
        // Taken before the extra rows are appended, so it counts messages only.
        const bool hasMessages = !rows.isEmpty();
        // Without messages the screen shows the suggestions, whatever else is going on.
        if (hasMessages && pending) {
            // A default message supplies the roles this row does not use.
            QVariantMap row = messageRow(ChatMessage{});
            row[QStringLiteral("kind")] = QStringLiteral("confirmation");
            row[QStringLiteral("key")] = QStringLiteral("confirmation:") + pending->turnId;
            row[QStringLiteral("body")] = pending->text.value_or(QString());
            rows << row;
        }
        if (hasMessages && busy) {
            QVariantMap row = messageRow(ChatMessage{});
            row[QStringLiteral("kind")] = QStringLiteral("typing");
            row[QStringLiteral("key")] = QStringLiteral("typing");
            row[QStringLiteral("activity")] = activity.value_or(QString());
            // Tells a running tool with an empty name from no tool at all.
            row[QStringLiteral("hasActivity")] = activity.has_value();
            rows << row;
        }
        // The rows are replaced before `changed` goes out, so a handler reacting to hasMessages
        // already finds them in the model.
        m_rows->setRows(std::move(rows));
        if (hasMessages != m_hasMessages || busy != m_busy) {
            m_hasMessages = hasMessages;
            m_busy = busy;
            Q_EMIT changed();
        }
    });
}

void ChatViewModel::send(const QString& text)
{
    // The turn can outlive the screen, so the view model is checked again after the wait.
    QPointer<ChatViewModel> self(this);
    launch("Message not answered", [self, text](di::Container& c) -> QCoro::Task<void> {
        auto turn = sendMessage(c, text);
        co_await std::move(turn);
        if (self)
            Q_EMIT self->turnEnded();
    });
}
