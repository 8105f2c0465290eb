#pragma once
// The one gateway of the features' repositories to the server: methods under /api/method/,
// document lists and documents under /api/resource/, document methods and file uploads. It holds
// only its HTTP client, caches nothing and never retries (retries are the container's). Every call
// throws the FrappeException kinds.

#include "core/api/frappe_query.h"
#include "core/api/http_client.h"
#include "core/json/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class FrappeClient {
public:
    explicit FrappeClient(std::shared_ptr<HttpClient> http) : m_http(std::move(http)) {}

    const std::shared_ptr<HttpClient>& http() const { return m_http; }

    // GET /api/method/<method> with `params` as query parameters (each value as its text), or with
    // `post` a POST with `params` as the JSON body. Returns the whole decoded body.
    QCoro::Task<Json> callMethod(QString method, std::optional<Json> params = std::nullopt, bool post = false) const;
    // The JSON objects of the answer's `data` list, in order; other elements are dropped.
    QCoro::Task<QList<Json>> getList(QString doctype, FrappeQuery query) const;
    // The answer's `data` object. The name may be any value; it is sent as its text.
    QCoro::Task<Json> getDoc(QString doctype, Json name) const;
    // run_doc_method on a "Pending Action", the only document whose methods the system runs.
    QCoro::Task<Json> runDocMethod(Json name, QString method, std::optional<Json> args = std::nullopt) const;
    // POST /api/method/<method> as a multipart form: `fields` in their order, then "file" (a part
    // without a content type of its own).
    QCoro::Task<Json> uploadFile(QString method, QByteArray bytes, QString fileName, Json fields = Json::object()) const;

    // Runs a request and returns its decoded body, which must be a JSON object.
    QCoro::Task<Json> send(HttpRequest request) const;

    // The rows of a list answer: `data` must be a list; its JSON objects, in order.
    static QList<Json> listRows(Json body);
    // The document of a document answer: `data` must be a JSON object.
    static Json docData(const Json& body);

private:
    std::shared_ptr<HttpClient> m_http;
};
