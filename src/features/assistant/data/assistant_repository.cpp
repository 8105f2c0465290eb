/*
 * Defaults for an assistant without pending calls: confirming yields no events, rejecting finishes
 * at once.
 */
#include "features/assistant/data/assistant_repository.h"

QCoro::AsyncGenerator<AssistantEvent> AssistantRepository::confirm(QStringList, QList<ChatMessage>, QString, QString)
{
    co_return;
}

QCoro::Task<void> AssistantRepository::reject(QStringList)
{
    co_return;
}
