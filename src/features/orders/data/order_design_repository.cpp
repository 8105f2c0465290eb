/*
 * Reads an order's design from two list calls and changes it through two posted methods and one
 * File record. The read joins the newest task that is not the installation's with the files
 * attached to the order. Assigning and delivering go through postOrderMethod and the gateway
 * client. Attaching posts on the HTTP client directly, so it has to turn transport errors into
 * FrappeException and unwrap the answer by itself.
 */
#include "features/orders/data/order_design_repository.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/api/transport_error.h"
#include "features/orders/data/order_section_calls.h"

FrappeQuery OrderDesignRepository::designTaskQuery(const QString& orderName)
{
    // The installation section passes "like" to the same query, so the title prefix alone decides
    // which section a task belongs to.
    return orderTaskQuery(orderName, QStringLiteral("not like"));
}

FrappeQuery OrderDesignRepository::filesQuery(const QString& orderName)
{
    FrappeQuery query;
    query.fields = {QStringLiteral("name"), QStringLiteral("file_name"), QStringLiteral("file_url"),
                    QStringLiteral("file_size"), QStringLiteral("creation")};
    // Both filters are needed: a document's name is unique only within its doctype.
    query.filters = {
        FrappeFilter(QStringLiteral("attached_to_doctype"), QStringLiteral("="), Json("Sales Order")),
        FrappeFilter(QStringLiteral("attached_to_name"), QStringLiteral("="), json::fromQString(orderName)),
    };
    // Newest first, so that the limit cuts off the oldest: of 23 files, the 3 created first are
    // not read.
    query.orderBy = QStringLiteral("creation desc");
    query.limitStart = 0;
    query.limitPageLength = 20;
    return query;
}

QCoro::Task<OrderDesign> OrderDesignRepository::fetchDesign(QString orderName) const
{
    // Copied before the first suspension: a session change may replace this repository meanwhile.
    const std::shared_ptr<FrappeClient> client = m_client;
    // One after the other: the files are asked for only when the tasks have come, and a failure of
    // the first read leaves the second unsent.
    const QList<Json> tasks = co_await client->getList(taskDoctype, designTaskQuery(orderName));
    const QList<Json> files = co_await client->getList(fileDoctype, filesQuery(orderName));
    // An order without a design task is no error: nullopt goes on together with whatever files
    // were found.
    const std::optional<Json> task = tasks.isEmpty() ? std::nullopt : std::optional<Json>(tasks.first());
    co_return OrderDesign::fromRows(task, files);
}

QCoro::Task<Json> OrderDesignRepository::assignDesign(QString designer, QString dueDate, QString orderName) const
{
    Json params = Json::object();
    params["sales_order"] = orderName.toStdString();
    params["designer"] = designer.toStdString();
    params["due_on"] = dueDate.toStdString();
    // No copy of the client is needed here: postOrderMethod takes it by value and holds it through
    // the wait, even if this repository goes meanwhile.
    return postOrderMethod(m_client, assignPath, std::move(params));
}

QCoro::Task<Json> OrderDesignRepository::deliverDesign(QString orderName) const
{
    Json params = Json::object();
    params["sales_order"] = orderName.toStdString();
    return postOrderMethod(m_client, deliverPath, std::move(params));
}

Json OrderDesignRepository::attachmentBody(const QString& fileName, const QString& fileUrl, const QString& orderName)
{
    Json body = Json::object();
    body["file_name"] = fileName.trimmed().toStdString();
    body["attached_to_doctype"] = "Sales Order";
    body["attached_to_name"] = orderName.toStdString();
    body["is_private"] = 1;
    if (const QString address = fileUrl.trimmed(); !address.isEmpty())
        body["file_url"] = address.toStdString();
    return body;
}

OrderDesignAttachment OrderDesignRepository::attachmentOf(const Json& answer)
{
    // The object test comes first because a list or a text has no members to look up. {"data":
    // {...}} gives the inner object and a bare {...} gives itself, but {"data": 5} gives the empty
    // object, not the outer answer.
    const Json* data = answer.is_object() ? json::present(answer, "data") : nullptr;
    const Json& document = data ? *data : answer;
    return OrderDesignAttachment::fromJson(document.is_object() ? document : Json::object());
}

QCoro::Task<OrderDesignAttachment> OrderDesignRepository::attachFile(QString fileName, QString fileUrl,
                                                                     QString orderName) const
{
    // The frame keeps the HTTP client alive through the wait, as m_http goes when this repository
    // does.
    const std::shared_ptr<HttpClient> http = m_http;
    const Json body = attachmentBody(fileName, fileUrl, orderName);
    // Declared outside the try so that it can be read after it. The catch must leave by throwing:
    // if raiseFrom returned, this still empty response would be read as a recorded file.
    HttpResponse response;
    try {
        response = co_await http->post(filePath, body);
    } catch (const TransportError& error) {
        // In words, as every other call tells its failures: the server's message, else the kind's.
        FrappeException::raiseFrom(error);
    }
    co_return attachmentOf(response.data);
}

constinit const di::Provider<std::shared_ptr<OrderDesignRepository>> orderDesignRepositoryProvider(
    u"orderDesignRepositoryProvider",
    [](di::Ref ref) {
        // The raw client is the one the gateway wraps, so both always belong to the same session.
        const std::shared_ptr<FrappeClient> client = ref.watch(frappeClientProvider);
        return std::make_shared<OrderDesignRepository>(client, client->http());
    });
