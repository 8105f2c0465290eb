#pragma once
// The device's side of the server's AI provider configuration: read the providers and the
// fallback order, save a provider, test it, make it the default. Keys are kept by the server
// only; the device sends a key the user has just typed and never receives one.
//
//   auto list = co_await repository->list();             // TypeFailure on a wrong shape
//   co_await repository->save("openai", "gpt-4o", "", typedKey);

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/ai_settings/domain/ai_provider_config.h"
#include "features/ai_settings/domain/prompt_breakdown.h"

#include <QList>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

class AiSettingsRepository {
public:
    explicit AiSettingsRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    QCoro::Task<AiProviderList> list() const;
    // Sends "provider", "enabled" (always true), "model" and "base_url" as given, even when empty,
    // and "api_key" exactly as typed, but only when it holds more than blanks: an empty or blank
    // key leaves the key stored on the server as it is. Returns the answer, which no caller reads.
    QCoro::Task<Json> save(QString provider, QString model, QString baseUrl, QString apiKey) const;
    // The server tests what it has stored for the provider.
    QCoro::Task<AiConnectionTest> test(QString provider) const;
    QCoro::Task<Json> setDefault(QString provider, QString model) const;
    QCoro::Task<QList<AiCascadeStep>> cascade() const;
    // The token figures of the last prompt and of the week; TypeFailure on a count of the wrong type.
    QCoro::Task<PromptBreakdownReport> promptBreakdown() const;

    static inline const QString listPath = QStringLiteral("tavrin_ai.tavrin_ai.settings_api.list_providers");
    static inline const QString savePath = QStringLiteral("tavrin_ai.tavrin_ai.settings_api.save_provider");
    static inline const QString testPath = QStringLiteral("tavrin_ai.tavrin_ai.settings_api.test_provider");
    static inline const QString setDefaultPath =
        QStringLiteral("tavrin_ai.tavrin_ai.settings_api.set_default_provider");
    static inline const QString cascadePath = QStringLiteral("tavrin_ai.tavrin_ai.settings_api.cascade");
    static inline const QString promptBreakdownPath =
        QStringLiteral("tavrin_ai.tavrin_ai.usage_api.get_prompt_breakdown");

private:
    std::shared_ptr<FrappeClient> m_client;
};

// On the current session's client; a new session gives a new repository.
extern const di::Provider<std::shared_ptr<AiSettingsRepository>> aiSettingsRepositoryProvider;
// Read once and kept for the run (also while no view watches); the settings screen invalidates
// the provider list after each change. Nothing invalidates the cascade: once per session.
extern const di::FutureProvider<AiProviderList> aiProvidersProvider;
extern const di::FutureProvider<QList<AiCascadeStep>> aiCascadeProvider;
// Kept like the cascade; only the card's "Try again" after a failure reads it again.
extern const di::FutureProvider<PromptBreakdownReport> aiPromptBreakdownProvider;
