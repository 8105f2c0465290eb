#pragma once
// The pending actions on the server: a page of them (oldest first), and approving or rejecting
// one through its document methods. Failures reach the caller as the client's FrappeException
// kinds; the repository keeps no state, so a failure leaves nothing to undo.
//
//   const QList<PendingAction> page = co_await repository->fetchPage(0, PendingActionStatus::pending);
//   co_await repository->reject(action.name, QStringLiteral(" too early "));  // sent as "too early"

#include "core/api/frappe_client.h"
#include "features/approvals/domain/pending_action.h"

#include <QList>
#include <memory>
#include <optional>

class PendingActionRepository {
public:
    explicit PendingActionRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    static inline const QString doctype = QStringLiteral("Pending Action");
    static constexpr int pageLength = 20;
    static const QStringList listFields;

    // Twenty actions from `offset`, oldest first, of one status or of every status. A row whose
    // "status" is neither a text nor absent fails the page with TypeFailure.
    QCoro::Task<QList<PendingAction>> fetchPage(int offset, std::optional<PendingActionStatus> status) const;
    // The document method "approve", without arguments. The answer is not read.
    QCoro::Task<void> approve(QString name) const;
    // The document method "reject"; the reason is trimmed and sent as {"reason": ...} only when
    // something is left of it.
    QCoro::Task<void> reject(QString name, std::optional<QString> reason) const;

    static FrappeQuery pageQuery(int offset, const std::optional<PendingActionStatus>& status);
    // One list row. Never fails but for a "status" of another type than a text (TypeFailure).
    static PendingAction fromJson(const Json& row);

private:
    std::shared_ptr<FrappeClient> m_client;
};
