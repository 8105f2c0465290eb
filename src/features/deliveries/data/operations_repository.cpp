/*
 * Turns the answers of the server's methods into boards, instruction rows, flags and counts. Reads
 * and commands follow one path: call the client, take the payload out with payloadOf, then read
 * its members strictly. Nothing is caught on the way, so a failed call or an unreadable answer
 * reaches whoever awaits the task.
 */
#include "features/deliveries/data/operations_repository.h"

#include "core/json/strict_text.h"
#include "core/json/type_failure.h"

// Each coroutine copies the client before its first wait: a session change may drop this repository
// while a call is under way.

Json OperationsRepository::payloadOf(const Json& answer)
{
    if (!answer.is_object())
        throw TypeFailure(QStringLiteral("The answer is not a map"));
    const Json* message = deliveries::strictMap(answer, "message");
    // A null message counts as absent too. The empty map lets the callers look up their members as
    // usual and fall back to no rows, false or 0.
    return message ? *message : Json::object();
}

QCoro::Task<DeliveryBoard> OperationsRepository::deliveries(std::optional<QString> status) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    std::optional<Json> params;
    if (status) {
        params = Json::object();
        (*params)["status"] = status->toStdString();
    }
    const Json answer = co_await client->callMethod(listDeliveriesMethod, std::move(params));
    co_return DeliveryBoard::fromJson(payloadOf(answer));
}

QCoro::Task<bool> OperationsRepository::command(QString method, QString name) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json body = Json::object();
    body["name"] = name.toStdString();
    // The trailing true is passed by the commands, which change something on the server; the reads
    // leave it out.
    const Json answer = co_await client->callMethod(std::move(method), std::move(body), true);
    const Json payload = payloadOf(answer);
    // The type is tested before get, so the number 1 or the text "true" gives false instead of an
    // exception.
    const Json* ok = json::member(payload, "ok");
    co_return ok && ok->is_boolean() && ok->get<bool>();
}

QCoro::Task<bool> OperationsRepository::cancel(QString name) const
{
    return command(cancelDeliveryMethod, std::move(name));
}

QCoro::Task<bool> OperationsRepository::retry(QString name) const
{
    return command(retryDeliveryMethod, std::move(name));
}

QCoro::Task<int> OperationsRepository::retryAll() const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(retryAllMethod, std::nullopt, true);
    co_return deliveries::strictCount(payloadOf(answer), "sent").value_or(0);
}

QCoro::Task<QList<WorkInstructionRow>> OperationsRepository::instructions() const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(listInstructionsMethod);
    const Json payload = payloadOf(answer);
    QList<WorkInstructionRow> rows;
    if (const Json* list = json::strictList(payload, "instructions")) {
        for (const Json& entry : *list) {
            // One entry of another kind fails the whole read, so a caller does not get a list with
            // rows silently left out.
            if (!entry.is_object())
                throw TypeFailure(TypeFailure::wrongType("instructions", "a list of maps"));
            rows.append(WorkInstructionRow::fromJson(entry));
        }
    }
    co_return rows;
}
