#pragma once
// CRM deals on the server: pages of the deals list (by stage, searched by organization), one deal,
// a stage change, and the latest deals of one organization (the customer detail's list).
//
//   const QList<Deal> page = co_await repository->fetchPage(20, std::nullopt, QStringLiteral("Won"));

#include "core/api/frappe_client.h"
#include "features/deals/domain/deal.h"

#include <QList>
#include <memory>
#include <optional>

class DealRepository {
public:
    explicit DealRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    static inline const QString doctype = QStringLiteral("CRM Deal");
    static constexpr int pageLength = 20;

    // Up to 20 deals from `offset`, changed last first. Every failure is the client's FrappeException
    // kind; a row without a name fails the whole page (TypeFailure, DealDto::missingName).
    QCoro::Task<QList<Deal>> fetchPage(int offset, std::optional<QString> search, std::optional<QString> status) const;
    // The whole document.
    QCoro::Task<Deal> fetchOne(QString name) const;
    // Moves the deal to another stage; the answer is not read. Sent at once, never queued.
    QCoro::Task<void> updateStatus(QString name, QString status) const;
    // The 20 deals of the organization changed last; there is no further page.
    QCoro::Task<QList<Deal>> fetchForOrganization(QString organization) const;

    // The queries the reads send: status first, then the organization search (trimmed, left out when
    // blank); no filters at all when neither applies.
    static FrappeQuery pageQuery(int offset, const std::optional<QString>& search, const std::optional<QString>& status);
    static FrappeQuery organizationQuery(const QString& organization);
    static const QStringList listFields;

private:
    std::shared_ptr<FrappeClient> m_client;
};
