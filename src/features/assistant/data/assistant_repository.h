#pragma once
// The assistant the conversation talks to: the server's assistant over the realtime channel, or the
// local one that answers from the dashboard figures. A turn is an asynchronous stream of events that
// ends when the turn has ended; its consumer reads it with QCORO_FOREACH.

#include "features/assistant/domain/assistant_event.h"
#include "features/assistant/domain/chat_thread.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcoroasyncgenerator.h>
#include <qcoro/qcorotask.h>

class AssistantRepository {
public:
    virtual ~AssistantRepository() = default;

    // The events of the answer to a new user message; `history` is the conversation with the new
    // message as its last element.
    virtual QCoro::AsyncGenerator<AssistantEvent> send(QList<ChatMessage> history, QString message) = 0;

    // The events that follow the user's confirmation of the pending calls `callIds` of turn `turnId`;
    // `message` is the last user message. An assistant that proposes no calls yields nothing.
    virtual QCoro::AsyncGenerator<AssistantEvent> confirm(QStringList callIds, QList<ChatMessage> history,
                                                          QString message, QString turnId);

    // Tells the assistant that the user refused the pending calls; completes when it has been told.
    virtual QCoro::Task<void> reject(QStringList callIds);
};
