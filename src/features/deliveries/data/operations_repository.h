#pragma once
// The assistant module's delivery log and work instructions, and the three delivery commands, over
// the `channels_api` methods of `tavrin_ai.tavrin_ai`.
//
//   const auto repository = container.read(operationsRepositoryProvider);
//   const DeliveryBoard board = co_await repository->deliveries(QStringLiteral("Dead Letter"));
//   co_await repository->retry(board.deliveries.first().name);
//
// Every payload is the answer's "message", which must be a map or absent (absent reads as an empty
// map). A payload of another kind, or a member of the wrong JSON type, fails with TypeFailure (the
// server answered, in a shape this client cannot read); the server's own failures pass through as
// their FrappeException kinds.

#include "core/api/frappe_client.h"
#include "features/deliveries/domain/notification_delivery.h"
#include "features/deliveries/domain/work_instruction_row.h"

#include <QList>
#include <memory>
#include <optional>

class OperationsRepository {
public:
    explicit OperationsRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~OperationsRepository() = default;

    // GET of list_deliveries, with {"status": status} when one is given, else without parameters.
    virtual QCoro::Task<DeliveryBoard> deliveries(std::optional<QString> status) const;
    // POST of {"name"}; true only when the payload's "ok" is the boolean true (anything else, or
    // none, is false and no failure).
    virtual QCoro::Task<bool> cancel(QString name) const;
    virtual QCoro::Task<bool> retry(QString name) const;
    // POST without a body; the payload's "sent" cut to an integer (absent: 0).
    virtual QCoro::Task<int> retryAll() const;
    // GET without parameters; the payload's "instructions" (a list of maps; absent: none).
    virtual QCoro::Task<QList<WorkInstructionRow>> instructions() const;

    // The payload of an answer by the rule above: a copy of "message", an empty map when absent.
    static Json payloadOf(const Json& answer);

    static inline const QString listDeliveriesMethod =
        QStringLiteral("tavrin_ai.tavrin_ai.channels_api.list_deliveries");
    static inline const QString cancelDeliveryMethod =
        QStringLiteral("tavrin_ai.tavrin_ai.channels_api.cancel_delivery");
    static inline const QString retryDeliveryMethod =
        QStringLiteral("tavrin_ai.tavrin_ai.channels_api.retry_delivery");
    static inline const QString retryAllMethod =
        QStringLiteral("tavrin_ai.tavrin_ai.channels_api.retry_all_deliveries");
    static inline const QString listInstructionsMethod =
        QStringLiteral("tavrin_ai.tavrin_ai.channels_api.list_work_instructions");

private:
    QCoro::Task<bool> command(QString method, QString name) const;

    std::shared_ptr<FrappeClient> m_client;
};
