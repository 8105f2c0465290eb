/*
 * Builds the task query and posts the methods that the order repositories share, so that the
 * sections find their tasks and read their answers alike.
 */
#include "features/orders/data/order_section_calls.h"

FrappeQuery orderTaskQuery(const QString& orderName, const QString& titleOperator)
{
    FrappeQuery query;
    query.fields = {QStringLiteral("name"),     QStringLiteral("title"),  QStringLiteral("assigned_to"),
                    QStringLiteral("due_date"), QStringLiteral("status"), QStringLiteral("creation")};
    // The % lets any text follow the prefix, so the title need only begin with it.
    query.filters = {
        FrappeFilter(QStringLiteral("reference_doctype"), QStringLiteral("="), Json("Sales Order")),
        FrappeFilter(QStringLiteral("reference_docname"), QStringLiteral("="), json::fromQString(orderName)),
        FrappeFilter(QStringLiteral("title"), titleOperator,
                     json::fromQString(orderInstallationTitlePrefix + QLatin1Char('%'))),
    };
    query.orderBy = QStringLiteral("creation desc");
    query.limitStart = 0;
    query.limitPageLength = 1;
    return query;
}

QCoro::Task<Json> postOrderMethod(std::shared_ptr<FrappeClient> client, QString path, Json params)
{
    // The last argument makes this a POST; fetchWarranty leaves it out and sends a GET.
    auto call = client->callMethod(std::move(path), std::move(params), true);
    const Json body = co_await std::move(call);
    // The body stays a named local because the answer may refer into it.
    const Json& answer = json::payloadOf(body);
    co_return answer.is_object() ? answer : Json::object();
}
