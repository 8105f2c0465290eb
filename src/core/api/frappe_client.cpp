/*
 * Turns calls on documents, lists, server methods and uploads into HTTP requests and unpacks the
 * JSON that comes back. The public calls build a request and pass it through send() to run(),
 * which lets only a JSON object through and raises everything else as an exception. Lists and
 * single documents are then taken out of the answer's "data" member; method calls and uploads
 * return the whole object.
 */
#include "core/api/frappe_client.h"

#include "core/api/frappe_exception.h"

namespace {

// The doctype is encoded as one component, so that characters with a meaning in a URL cannot
// change the path.
QString resourcePath(const QString& doctype)
{
    return QStringLiteral("/api/resource/") + QString::fromLatin1(HttpClient::encodeComponent(doctype));
}

// The coroutines below copy what they need before their first co_await and never touch `this`
// afterwards, so a client dropped by a session change cannot be used after it is gone.
QCoro::Task<Json> run(std::shared_ptr<HttpClient> http, HttpRequest request)
{
    HttpResponse response;
    try {
        response = co_await http->send(std::move(request));
    } catch (const TransportError& e) {
        FrappeException::raiseFrom(e);
    }
    // Tested before the object check below, which a null would fail too, so that an empty answer
    // keeps its own message.
    if (response.data.is_null())
        throw ServerFailure(QStringLiteral("Empty response from the server."));
    // A list, a text or a number is no answer of this API; like a failed exchange without an
    // answer, it becomes the plain server failure.
    if (!response.data.is_object())
        FrappeException::raiseFrom(TransportError(TransportError::Type::BadResponse, std::nullopt,
                                                  QStringLiteral("the answer is not a JSON object")));
    co_return std::move(response.data);
}

}  // namespace

QCoro::Task<Json> FrappeClient::send(HttpRequest request) const
{
    return run(m_http, std::move(request));
}

// With `post` the params become the JSON body; otherwise each member becomes one query pair, and
// params that are not an object are left out. This is no coroutine itself: it hands back the task
// that send() started.
QCoro::Task<Json> FrappeClient::callMethod(QString method, std::optional<Json> params, bool post) const
{
    HttpRequest request;
    request.url = QStringLiteral("/api/method/") + method;
    if (post) {
        request.method = QByteArrayLiteral("POST");
        request.json = std::move(params);
    } else if (params && params->is_object()) {
        for (const auto& [key, value] : params->items())
            request.query.append({QString::fromStdString(key), json::textForm(value)});
    }
    return send(std::move(request));
}

// Takes the body by value so that the rows can be moved out of it. Entries that are not objects
// are skipped without an error: a "data" of [{...}, null, 7] gives one row, and an empty array
// gives an empty list. A missing "data", or one that is no array, throws.
QList<Json> FrappeClient::listRows(Json body)
{
    const auto data = body.find("data");
    if (data == body.end() || !data->is_array())
        throw ServerFailure(QStringLiteral("Unexpected response shape for a list."));
    QList<Json> rows;
    rows.reserve(qsizetype(data->size()));
    for (Json& row : *data) {
        if (row.is_object())
            rows.append(std::move(row));
    }
    return rows;
}

Json FrappeClient::docData(const Json& body)
{
    const auto data = body.find("data");
    if (data == body.end() || !data->is_object())
        throw ServerFailure(QStringLiteral("Unexpected response shape for a document."));
    return *data;
}

QCoro::Task<QList<Json>> FrappeClient::getList(QString doctype, FrappeQuery query) const
{
    HttpRequest request;
    request.url = resourcePath(doctype);
    request.query = query.toQueryParameters();
    // The member call happens here, before the coroutine can suspend. After the co_await only the
    // body is used, and run() holds its own share of the HTTP client.
    auto pending = send(std::move(request));
    Json body = co_await std::move(pending);
    co_return listRows(std::move(body));
}

QCoro::Task<Json> FrappeClient::getDoc(QString doctype, Json name) const
{
    HttpRequest request;
    request.url = resourcePath(doctype) + QLatin1Char('/')
                  + QString::fromLatin1(HttpClient::encodeComponent(json::textForm(name)));
    auto pending = send(std::move(request));
    const Json body = co_await std::move(pending);
    co_return docData(body);
}

// The document addressed is always a "Pending Action"; only its name, the method and the arguments
// vary. Without `args` the key is absent from the body rather than null.
QCoro::Task<Json> FrappeClient::runDocMethod(Json name, QString method, std::optional<Json> args) const
{
    Json params = Json::object();
    params["dt"] = "Pending Action";
    params["dn"] = json::textForm(name).toStdString();
    params["method"] = method.toStdString();
    if (args)
        params["args"] = std::move(*args);
    return callMethod(QStringLiteral("run_doc_method"), std::move(params), true);
}

// Each member of `fields` becomes a text field of the form beside the file; fields that are not an
// object add none.
QCoro::Task<Json> FrappeClient::uploadFile(QString method, QByteArray bytes, QString fileName, Json fields) const
{
    MultipartForm form;
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items())
            form.fields.append({QString::fromStdString(key), json::textForm(value)});
    }
    // The part names no content type: the server goes by the file name.
    form.file = MultipartForm::File{QStringLiteral("file"), std::move(fileName), std::move(bytes)};
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.url = QStringLiteral("/api/method/") + method;
    request.multipart = std::move(form);
    return send(std::move(request));
}
