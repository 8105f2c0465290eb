#include "features/orders/data/order_installation_repository.h"

#include "core/api/api_providers.h"
#include "features/orders/data/order_design_repository.h"

namespace {

Json text(const QString& value) { return json::fromQString(value); }

// The answer of an installation method: its "message" (else the whole body) when that is an
// object, else an empty one.
Json answerOf(const Json& body)
{
    const Json& answer = json::payloadOf(body);
    return answer.is_object() ? answer : Json::object();
}

}  // namespace

FrappeQuery OrderInstallationRepository::taskQuery(const QString& orderName)
{
    FrappeQuery query;
    query.fields = {QStringLiteral("name"),     QStringLiteral("title"),  QStringLiteral("assigned_to"),
                    QStringLiteral("due_date"), QStringLiteral("status"), QStringLiteral("creation")};
    query.filters = {
        FrappeFilter(QStringLiteral("reference_doctype"), QStringLiteral("="), text(QStringLiteral("Sales Order"))),
        FrappeFilter(QStringLiteral("reference_docname"), QStringLiteral("="), text(orderName)),
        FrappeFilter(QStringLiteral("title"), QStringLiteral("like"), text(OrderDesignRepository::installationTitlePrefix + QLatin1Char('%'))),
    };
    query.orderBy = QStringLiteral("creation desc");
    query.limitStart = 0;
    query.limitPageLength = 1;
    return query;
}

FrappeQuery OrderInstallationRepository::commentQuery(const QString& orderName)
{
    FrappeQuery query;
    query.fields = {QStringLiteral("name"), QStringLiteral("content"), QStringLiteral("creation")};
    query.filters = {
        FrappeFilter(QStringLiteral("reference_doctype"), QStringLiteral("="), text(QStringLiteral("Sales Order"))),
        FrappeFilter(QStringLiteral("reference_name"), QStringLiteral("="), text(orderName)),
        FrappeFilter(QStringLiteral("content"), QStringLiteral("like"), text(QStringLiteral("TAVRIN: монтаж%"))),
    };
    query.orderBy = QStringLiteral("creation desc");
    query.limitStart = 0;
    query.limitPageLength = 1;
    return query;
}

QCoro::Task<OrderInstallation> OrderInstallationRepository::fetchInstallation(QString orderName) const
{
    // Copied before the first suspension: a session change may replace this repository meanwhile.
    const std::shared_ptr<FrappeClient> client = m_client;
    const QList<Json> tasks = co_await client->getList(taskDoctype, taskQuery(orderName));
    const QList<Json> comments = co_await client->getList(commentDoctype, commentQuery(orderName));
    const auto first = [](const QList<Json>& rows) {
        return rows.isEmpty() ? std::nullopt : std::optional<Json>(rows.first());
    };
    co_return OrderInstallation::fromRows(first(tasks), first(comments));
}

QCoro::Task<Json> OrderInstallationRepository::scheduleInstallation(QString installDate, QString installer,
                                                                    QString orderName) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json params = Json::object();
    params["sales_order"] = orderName.toStdString();
    params["installer"] = installer.toStdString();
    params["install_on"] = installDate.toStdString();
    const Json body = co_await client->callMethod(schedulePath, params, true);
    co_return answerOf(body);
}

QCoro::Task<Json> OrderInstallationRepository::completeInstallation(std::optional<QString> notes, QString orderName) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    Json params = Json::object();
    params["sales_order"] = orderName.toStdString();
    if (notes)
        params["notes"] = notes->toStdString();
    const Json body = co_await client->callMethod(completePath, params, true);
    co_return answerOf(body);
}

const di::Provider<std::shared_ptr<OrderInstallationRepository>> orderInstallationRepositoryProvider(
    QStringLiteral("orderInstallationRepositoryProvider"),
    [](di::Ref ref) { return std::make_shared<OrderInstallationRepository>(ref.watch(frappeClientProvider)); });
