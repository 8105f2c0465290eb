#pragma once
// CRM leads on the server: pages of the leads not yet converted (by stage, searched by lead name),
// one lead, and a stage change.
//
//   const QList<Lead> page = co_await repository->fetchPage(0, QStringLiteral("Acme"), std::nullopt);

#include "core/api/frappe_client.h"
#include "features/leads/domain/lead.h"

#include <QList>
#include <memory>
#include <optional>

class LeadRepository {
public:
    explicit LeadRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    static inline const QString doctype = QStringLiteral("CRM Lead");
    static constexpr int pageLength = 20;

    // Up to 20 unconverted leads from `offset`, changed last first. Failures are the client's
    // FrappeException kinds; a status that is not text fails the page (TypeFailure).
    QCoro::Task<QList<Lead>> fetchPage(int offset, std::optional<QString> search, std::optional<QString> status) const;
    // The whole document, converted or not.
    QCoro::Task<Lead> fetchOne(QString name) const;
    // Moves the lead to another stage; the answer is not read. Sent at once, never queued.
    QCoro::Task<void> updateStatus(QString name, QString status) const;

    // The page query: the status (when given), always "not converted", then the lead-name search
    // (trimmed, left out when blank).
    static FrappeQuery pageQuery(int offset, const std::optional<QString>& search, const std::optional<QString>& status);
    static const QStringList listFields;

private:
    std::shared_ptr<FrappeClient> m_client;
};
