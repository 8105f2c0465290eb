#pragma once
// The two server methods of the assistant's quality check: the last run, and starting a run.
// Both answer a report; an answer that carries no object counts as no run at all.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/ai_settings/domain/assistant_check_report.h"

#include <memory>
#include <qcoro/qcorotask.h>

class AssistantCheckRepository {
public:
    explicit AssistantCheckRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~AssistantCheckRepository() = default;

    virtual QCoro::Task<AssistantCheckReport> getLastRun() const;
    virtual QCoro::Task<AssistantCheckReport> runCheck() const;

    static inline const QString lastRunPath = QStringLiteral("tavrin_ai.tavrin_ai.assistant_check_api.get_last_run");
    static inline const QString runPath = QStringLiteral("tavrin_ai.tavrin_ai.assistant_check_api.run_check");

private:
    std::shared_ptr<FrappeClient> m_client;
};

extern const di::Provider<std::shared_ptr<AssistantCheckRepository>> assistantCheckRepositoryProvider;
