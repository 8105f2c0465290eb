#pragma once
// An order's installation as the server keeps it: the installation task among the order's CRM Tasks
// and the installation comment among the order's comments; and the installation methods that
// change them.
//
//   const OrderInstallation installation = co_await repository->fetchInstallation(QStringLiteral("SO-2026-00023"));
//   co_await repository->scheduleInstallation(QStringLiteral("2026-03-06"), QStringLiteral("marat@tavrin.kz"), order);
//   co_await repository->completeInstallation(QStringLiteral("Стена кривая"), order);

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/orders/domain/order_installation.h"

#include <memory>
#include <optional>

class OrderInstallationRepository {
public:
    explicit OrderInstallationRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // The newest installation task of the order, then its newest installation comment; either read
    // failing fails the whole. Throws the FrappeException kinds.
    QCoro::Task<OrderInstallation> fetchInstallation(QString orderName) const;
    // POSTs "sales_order", "installer", "install_on" (yyyy-MM-dd) in this order, the installer as
    // given. The answer's "message" (else the whole answer) when it is an object, else an empty object.
    QCoro::Task<Json> scheduleInstallation(QString installDate, QString installer, QString orderName) const;
    // POSTs "sales_order" and, only when there are notes, "notes". The answer as above.
    QCoro::Task<Json> completeInstallation(std::optional<QString> notes, QString orderName) const;

    static FrappeQuery taskQuery(const QString& orderName);
    static FrappeQuery commentQuery(const QString& orderName);

    static inline const QString taskDoctype = QStringLiteral("CRM Task");
    static inline const QString commentDoctype = QStringLiteral("Comment");
    static inline const QString schedulePath = QStringLiteral("tavrin_manufacturing.api.installation.schedule");
    static inline const QString completePath = QStringLiteral("tavrin_manufacturing.api.installation.complete");

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a change of session makes a new one.
extern const di::Provider<std::shared_ptr<OrderInstallationRepository>> orderInstallationRepositoryProvider;
