#include "features/orders/data/order_design_repository.h"

#include "core/api/api_providers.h"

namespace {

Json text(const QString& value) { return json::fromQString(value); }

}  // namespace

FrappeQuery OrderDesignRepository::designTaskQuery(const QString& orderName)
{
    FrappeQuery query;
    query.fields = {QStringLiteral("name"),     QStringLiteral("title"),  QStringLiteral("assigned_to"),
                    QStringLiteral("due_date"), QStringLiteral("status"), QStringLiteral("creation")};
    query.filters = {
        FrappeFilter(QStringLiteral("reference_doctype"), QStringLiteral("="), text(QStringLiteral("Sales Order"))),
        FrappeFilter(QStringLiteral("reference_docname"), QStringLiteral("="), text(orderName)),
        FrappeFilter(QStringLiteral("title"), QStringLiteral("not like"), text(installationTitlePrefix + QLatin1Char('%'))),
    };
    query.orderBy = QStringLiteral("creation desc");
    query.limitStart = 0;
    query.limitPageLength = 1;
    return query;
}

FrappeQuery OrderDesignRepository::filesQuery(const QString& orderName)
{
    FrappeQuery query;
    query.fields = {QStringLiteral("name"), QStringLiteral("file_name"), QStringLiteral("file_url"),
                    QStringLiteral("file_size"), QStringLiteral("creation")};
    query.filters = {
        FrappeFilter(QStringLiteral("attached_to_doctype"), QStringLiteral("="), text(QStringLiteral("Sales Order"))),
        FrappeFilter(QStringLiteral("attached_to_name"), QStringLiteral("="), text(orderName)),
    };
    query.orderBy = QStringLiteral("creation desc");
    query.limitStart = 0;
    query.limitPageLength = 20;
    return query;
}

QCoro::Task<OrderDesign> OrderDesignRepository::fetchDesign(QString orderName) const
{
    // Copied before the first suspension: a session change may replace this repository meanwhile.
    const std::shared_ptr<FrappeClient> client = m_client;
    const QList<Json> tasks = co_await client->getList(taskDoctype, designTaskQuery(orderName));
    const QList<Json> files = co_await client->getList(fileDoctype, filesQuery(orderName));
    const std::optional<Json> task = tasks.isEmpty() ? std::nullopt : std::optional<Json>(tasks.first());
    co_return OrderDesign::fromRows(task, files);
}

QCoro::Task<Json> OrderDesignRepository::assignDesign(QString designer, QString dueDate, QString orderName) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json params = Json::object();
    params["sales_order"] = orderName.toStdString();
    params["designer"] = designer.toStdString();
    params["due_on"] = dueDate.toStdString();
    const Json body = co_await client->callMethod(assignPath, params, true);
    const Json& answer = json::payloadOf(body);
    co_return answer.is_object() ? answer : Json::object();
}

const di::Provider<std::shared_ptr<OrderDesignRepository>> orderDesignRepositoryProvider(
    QStringLiteral("orderDesignRepositoryProvider"),
    [](di::Ref ref) { return std::make_shared<OrderDesignRepository>(ref.watch(frappeClientProvider)); });
