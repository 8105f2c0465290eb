#pragma once
// The HTTP layer every server call of the system goes through: one QNetworkAccessManager, shared
// by all clients of a thread, with the options they all share (JSON answers, "Accept:
// application/json", JSON bodies, time-outs for the connection, for silence and for the whole
// exchange that we time ourselves, no redirects, no cookie jar, no built-in authentication),
// response and error handlers, and multipart uploads.
//
// send() throws TransportError for every failed exchange; a status outside 200 to 299 is a failure
// that carries the answer. Handlers observe: the response handlers see every successful answer, the
// error handlers every failure, both before the caller does, and neither can change the outcome.

#include "core/api/http_response.h"
#include "core/api/transport_error.h"
#include "core/json/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QNetworkAccessManager;

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;
using QueryParameters = QList<std::pair<QString, QString>>;

// A multipart form: text fields in their order, then an optional file part.
struct MultipartForm {
    struct File {
        QString field = QStringLiteral("file");
        QString fileName;
        QByteArray bytes;
        QByteArray contentType;   // empty: the part carries no Content-Type line
    };
    QueryParameters fields;
    std::optional<File> file;
};

struct HttpRequest {
    QByteArray method = QByteArrayLiteral("GET");
    // A whole address, or a path (already percent-encoded where needed) appended to the client's
    // base address.
    QString url;
    // Sent in this order; keys and values are percent-encoded completely ("+", "&", "=" included).
    QueryParameters query;
    // For this request only; a name given here replaces a default header of the same name.
    HttpHeaders headers;
    std::optional<Json> json;            // sent as the body with "Content-Type: application/json"
    std::optional<MultipartForm> multipart;
};

struct HttpClientOptions {
    // Nothing waits forever: the connection phase, each silence of the server once it has the
    // request, and the whole exchange are bounded. A server that takes the request and never
    // answers, or dribbles its answer a byte at a time, ends as a time-out like a lost connection.
    static constexpr std::chrono::milliseconds kConnectTimeout{15000};
    static constexpr std::chrono::milliseconds kSilenceTimeout{30000};
    static constexpr std::chrono::milliseconds kTotalTimeout{180000};

    QString baseUrl;                     // empty: every request carries a whole address
    HttpHeaders headers;                 // sent with every request
    std::chrono::milliseconds connectTimeout{kConnectTimeout};
    std::chrono::milliseconds silenceTimeout{kSilenceTimeout};
    std::chrono::milliseconds totalTimeout{kTotalTimeout};
};

class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    using ResponseHandler = std::function<void(const HttpResponse&)>;
    using ErrorHandler = std::function<void(const TransportError&)>;

    // `owner` is an opaque value the client remembers for its handlers, such as the session it was
    // built for.
    static std::shared_ptr<HttpClient> create(HttpClientOptions options = {}, std::any owner = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const HttpClientOptions& options() const { return m_options; }
    const std::any& owner() const { return m_owner; }

    void addResponseHandler(ResponseHandler handler) { m_responseHandlers.push_back(std::move(handler)); }
    void addErrorHandler(ErrorHandler handler) { m_errorHandlers.push_back(std::move(handler)); }

    // Runs one exchange. The client stays alive until the exchange ends, even when its last owner
    // lets go meanwhile. Throws TransportError.
    QCoro::Task<HttpResponse> send(HttpRequest request);

    QCoro::Task<HttpResponse> get(QString url, QueryParameters query = {}, HttpHeaders headers = {});
    QCoro::Task<HttpResponse> post(QString url, std::optional<Json> body = std::nullopt, HttpHeaders headers = {});
    QCoro::Task<HttpResponse> postMultipart(QString url, MultipartForm form, HttpHeaders headers = {});

    // The address a request goes to, with its query encoded; throws TransportError when there is
    // no usable address.
    QUrl resolve(const HttpRequest& request) const;

    // Complete percent-encoding of a query key or value, or a path segment: everything but
    // letters, digits and "-._~".
    static QByteArray encodeComponent(const QString& value);

private:
    HttpClient(HttpClientOptions options, std::any owner);
    void notifyResponse(const HttpResponse& response) const;
    void notifyError(const TransportError& error) const;

    HttpClientOptions m_options;
    std::any m_owner;
    std::shared_ptr<QNetworkAccessManager> m_nam;
    std::vector<ResponseHandler> m_responseHandlers;
    std::vector<ErrorHandler> m_errorHandlers;
};
