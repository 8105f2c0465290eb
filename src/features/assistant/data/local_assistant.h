#pragma once
// The assistant of a server that has none: it recognises a few questions by word stems in English,
// Russian and Kazakh and answers with a dashboard card instead of text (the card's view reads the
// figures). A question it does not recognise gets an empty answer, which the message view turns into
// its no-answer text with example questions.

#include "features/assistant/data/assistant_repository.h"

#include <memory>
#include <optional>

class LocalAssistant final : public AssistantRepository {
public:
    // The one instance of the run; it holds no state.
    static std::shared_ptr<LocalAssistant> shared();

    // Exactly one AssistantDone, with the card of `cardFor(message)` and no text. The history is
    // not used.
    QCoro::AsyncGenerator<AssistantEvent> send(QList<ChatMessage> history, QString message) override;

    // The card that answers a message: the first kind, in the order attention, tasks, deals,
    // production, one of whose stems occurs anywhere in the message (inside longer words too), with
    // letter case ignored by full Unicode case folding; none when no stem occurs.
    static std::optional<ContextCardKind> cardFor(const QString& message);
};
