/*
 * Reads an order's installation from a CRM Task and a Comment and joins the two into one record;
 * scheduling and completing it are posted methods. Each query asks for one row, the newest, and
 * either row may be absent without the read failing.
 */
#include "features/orders/data/order_installation_repository.h"

#include "core/api/api_providers.h"
#include "features/orders/data/order_section_calls.h"

FrappeQuery OrderInstallationRepository::taskQuery(const QString& orderName)
{
    return orderTaskQuery(orderName, QStringLiteral("like"));
}

FrappeQuery OrderInstallationRepository::commentQuery(const QString& orderName)
{
    FrappeQuery query;
    query.fields = {QStringLiteral("name"), QStringLiteral("content"), QStringLiteral("creation")};
    // A Comment names its order in "reference_name", a CRM Task in "reference_docname", so
    // orderTaskQuery's filters do not fit here. The pattern's only % stands at its end: the
    // comment has to begin with that text, not just contain it.
    query.filters = {
        FrappeFilter(QStringLiteral("reference_doctype"), QStringLiteral("="), Json("Sales Order")),
        FrappeFilter(QStringLiteral("reference_name"), QStringLiteral("="), json::fromQString(orderName)),
        FrappeFilter(QStringLiteral("content"), QStringLiteral("like"), Json("TAVRIN: монтаж%")),
    };
    // The sort and the limit of 1 work together: without the sort, the one row need not be the
    // newest.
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
    // first() on an empty list is not allowed, so emptiness is tested before it, and nullopt tells
    // fromRows which of the two rows is absent.
    const auto first = [](const QList<Json>& rows) {
        return rows.isEmpty() ? std::nullopt : std::optional<Json>(rows.first());
    };
    co_return OrderInstallation::fromRows(first(tasks), first(comments));
}

QCoro::Task<Json> OrderInstallationRepository::scheduleInstallation(QString installDate, QString installer,
                                                                    QString orderName) const
{
    // The date is the first parameter here, while assignDesign takes the person first. All are
    // QStrings, so swapped arguments would still compile.
    Json params = Json::object();
    params["sales_order"] = orderName.toStdString();
    params["installer"] = installer.toStdString();
    params["install_on"] = installDate.toStdString();
    return postOrderMethod(m_client, schedulePath, std::move(params));
}

QCoro::Task<Json> OrderInstallationRepository::completeInstallation(std::optional<QString> notes, QString orderName) const
{
    Json params = Json::object();
    params["sales_order"] = orderName.toStdString();
    // Only nullopt leaves the key out: notes that are given but empty are still sent as "notes":
    // "".
    if (notes)
        params["notes"] = notes->toStdString();
    return postOrderMethod(m_client, completePath, std::move(params));
}

constinit const di::Provider<std::shared_ptr<OrderInstallationRepository>> orderInstallationRepositoryProvider(
    u"orderInstallationRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<OrderInstallationRepository>(ref.watch(frappeClientProvider)); });
