#include "core/api/http_client.h"

#include "core/api/server_address.h"
#include "core/logging/log_categories.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QNetworkAccessManager>
#include <QAuthenticator>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <cstring>

namespace {

// Keeps nothing and gives nothing: the only cookie the system ever sends is the session header a
// client sets explicitly.
class NoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
    bool insertCookie(const QNetworkCookie&) override { return false; }
    bool updateCookie(const QNetworkCookie&) override { return false; }
};

// Resumes the awaiting coroutine once the reply has finished, or once it was destroyed before it
// finished, so nobody waits forever on a reply that is gone. The resume always comes from the event
// loop, never from inside the reply's own signal: what the caller does next (even dropping the last
// reference to the client, and so its network manager and this reply) must not run while Qt is
// still emitting from the reply.
struct ReplyFinished {
    QNetworkReply* reply;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        auto done = std::make_shared<bool>(false);
        auto resume = [handle, done] {
            if (*done)
                return;
            *done = true;
            QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        };
        if (reply->isFinished()) {
            resume();
            return;
        }
        QObject::connect(reply, &QNetworkReply::finished, resume);
        QObject::connect(reply, &QObject::destroyed, resume);
    }
    void await_resume() const noexcept {}
};

TransportError::Type typeOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    // Qt wanted to send a body again after the connection closed unanswered (see OneShotBody).
    case QNetworkReply::ContentReSendError:
        return TransportError::Type::ConnectionError;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return TransportError::Type::ReceiveTimeout;
    case QNetworkReply::SslHandshakeFailedError:
        return TransportError::Type::BadCertificate;
    case QNetworkReply::OperationCanceledError:
        return TransportError::Type::Cancel;
    default:
        return TransportError::Type::Unknown;
    }
}


// Form-data names and file names go into a quoted header parameter: a quote or a line break in
// them must not end the parameter or start a header of its own.
QByteArray quotedParameter(const QString& value)
{
    QByteArray out;
    const QByteArray utf8 = value.toUtf8();
    for (char c : utf8) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}

// A body that can be read once. Qt sends a request again on a fresh connection when the first one
// closes unanswered; for a body it cannot rewind it reports an error instead, so a write the
// server may already have carried out is never sent twice.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray data, QObject* parent = nullptr) : QIODevice(parent), m_data(std::move(data))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_data.size() - m_pos + QIODevice::bytesAvailable(); }
    bool reset() override { return false; }
    bool atEnd() const override { return m_pos >= m_data.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char* out, qint64 max) override
    {
        const qint64 n = std::min<qint64>(max, m_data.size() - m_pos);
        if (n <= 0)
            return m_pos >= m_data.size() ? -1 : 0;
        std::memcpy(out, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_pos = 0;
};

// The multipart body and its content type. Built here rather than by QHttpMultiPart so that it
// travels as a OneShotBody too.
std::pair<QByteArray, QByteArray> buildMultipart(const MultipartForm& form)
{
    QByteArray boundary;
    const auto contains = [&form](const QByteArray& b) {
        if (form.file && form.file->bytes.contains(b))
            return true;
        return std::any_of(form.fields.begin(), form.fields.end(),
                           [&b](const auto& f) { return f.second.toUtf8().contains(b); });
    };
    do {
        boundary = "tavrin-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16)
                   + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    } while (contains(boundary));

    QByteArray body;
    for (const auto& [name, value] : form.fields) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + quotedParameter(name) + "\"\r\n\r\n";
        body += value.toUtf8() + "\r\n";
    }
    if (form.file) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + quotedParameter(form.file->field) + "\"; filename=\""
                + quotedParameter(form.file->fileName) + "\"\r\n";
        if (!form.file->contentType.isEmpty())
            body += "Content-Type: " + form.file->contentType + "\r\n";
        body += "\r\n";
        body += form.file->bytes + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return {"multipart/form-data; boundary=" + boundary, body};
}

// Every client of a thread sends through one manager. Qt gives each manager a thread of its own
// for HTTP, and all clients use the very same settings; what differs between them (address,
// headers, handlers) lives in the client, never in the manager. The manager goes with its last
// client.
std::shared_ptr<QNetworkAccessManager> sharedManager()
{
    thread_local std::weak_ptr<QNetworkAccessManager> current;
    if (auto existing = current.lock())
        return existing;
    auto nam = std::make_shared<QNetworkAccessManager>();
    nam->setCookieJar(new NoCookieJar(nam.get()));
    nam->setAutoDeleteReplies(false);
    nam->setTransferTimeout(0);  // our own timers bound silence and total time (see send)
    // No request follows a redirect: a command must reach the server it was meant for or fail, and a
    // network's login page that redirects is no answer of the server. The 3xx reaches the caller.
    nam->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // Leaving the authenticator untouched makes Qt give up: the 401 reaches us with its body.
    QObject::connect(nam.get(), &QNetworkAccessManager::authenticationRequired, nam.get(),
                     [](QNetworkReply*, QAuthenticator*) {});
    current = nam;
    return nam;
}

}  // namespace

QList<QByteArray> HttpResponse::headerValues(QByteArrayView name) const
{
    QList<QByteArray> values;
    const bool cookies = name.compare(QByteArrayView("set-cookie"), Qt::CaseInsensitive) == 0;
    for (const auto& [key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (cookies)
            values += value.split('\n');
        else
            values += value;
    }
    return values;
}

Json HttpResponse::decode(const QByteArray& body)
{
    if (body.trimmed().isEmpty())
        return Json();
    // Too deep counts as not JSON: the answer is then a text, which no reader takes for a result.
    if (auto parsed = json::parse(body))
        return std::move(*parsed);
    return Json(QString::fromUtf8(body).toStdString());
}

std::shared_ptr<HttpClient> HttpClient::create(HttpClientOptions options, std::any owner)
{
    return std::shared_ptr<HttpClient>(new HttpClient(std::move(options), std::move(owner)));
}

HttpClient::HttpClient(HttpClientOptions options, std::any owner)
    : m_options(std::move(options)), m_owner(std::move(owner)), m_nam(sharedManager())
{
}

HttpClient::~HttpClient() = default;

QByteArray HttpClient::encodeComponent(const QString& value)
{
    return QUrl::toPercentEncoding(value);
}

QUrl HttpClient::resolve(const HttpRequest& request) const
{
    QString address = request.url;
    const QUrl given(address);
    if (given.scheme().isEmpty()) {
        QString base = m_options.baseUrl.trimmed();
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        if (base.isEmpty())
            throw TransportError(TransportError::Type::Unknown, std::nullopt,
                                 QStringLiteral("no server address for ") + address);
        address = base + (address.startsWith(QLatin1Char('/')) ? address : QLatin1Char('/') + address);
    }
    QByteArray encoded = QUrl(address, QUrl::TolerantMode).toEncoded();
    if (!request.query.isEmpty()) {
        QByteArray query;
        for (const auto& [key, value] : request.query) {
            if (!query.isEmpty())
                query += '&';
            query += encodeComponent(key) + '=' + encodeComponent(value);
        }
        encoded += (encoded.contains('?') ? '&' : '?') + query;
    }
    QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw TransportError(TransportError::Type::Unknown, std::nullopt,
                             QStringLiteral("not a usable server address: ") + address);
    // Plain http carries passwords and keys readably: only a server on this machine may use it.
    if (scheme == QLatin1String("http") && !isLoopbackHost(url.host()))
        throw TransportError(TransportError::Type::Unknown, std::nullopt,
                             QStringLiteral("plain http is allowed only for this machine: ") + url.host());
    return url;
}

void HttpClient::notifyResponse(const HttpResponse& response) const
{
    for (const auto& handler : m_responseHandlers) {
        try {
            handler(response);
        } catch (const std::exception& e) {
            qCWarning(logHttp) << "response handler failed:" << e.what();
        } catch (...) {
            qCWarning(logHttp) << "response handler failed";
        }
    }
}

void HttpClient::notifyError(const TransportError& error) const
{
    for (const auto& handler : m_errorHandlers) {
        try {
            handler(error);
        } catch (const std::exception& e) {
            qCWarning(logHttp) << "error handler failed:" << e.what();
        } catch (...) {
            qCWarning(logHttp) << "error handler failed";
        }
    }
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    // The exchange owns its client until it ends: a session change may drop the client meanwhile,
    // and a call under way finishes on the client that started it.
    const std::shared_ptr<HttpClient> self = shared_from_this();

    QUrl url;
    try {
        url = resolve(request);
    } catch (const TransportError& e) {
        notifyError(e);
        throw;
    }

    QNetworkRequest req(url);
    req.setRawHeader("Accept", "application/json");
    for (const auto& [name, value] : m_options.headers) {
        const bool overridden = std::any_of(request.headers.begin(), request.headers.end(), [&](const auto& h) {
            return h.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!overridden)
            req.setRawHeader(name, value);
    }
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(name, value);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    req.setTransferTimeout(0);

    QNetworkReply* reply = nullptr;
    const QByteArray method = request.method.toUpper();
    if (method == "GET" && !request.json && !request.multipart) {
        reply = m_nam->get(req);
    } else {
        QByteArray body;
        if (request.multipart) {
            auto [type, bytes] = buildMultipart(*request.multipart);
            req.setHeader(QNetworkRequest::ContentTypeHeader, type);
            body = std::move(bytes);
        } else if (request.json) {
            req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            body = json::dump(*request.json);
        }
        req.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto* device = new OneShotBody(std::move(body));
        reply = m_nam->sendCustomRequest(req, method, device);
        device->setParent(reply);
    }

    // Qt has no connect-only time-out: time the connection phase (TCP and TLS) ourselves, from the
    // moment a socket starts connecting until the request is sent. A request that reuses an open
    // connection, or waits in Qt's queue for a free one, is not timed by it; a host name that cannot
    // be resolved fails on its own. Once the request is out, each silence of the server is bounded
    // (every byte moved either way starts it again), and the whole exchange is bounded from here.
    enum class Expired { None, Connect, Silence, Total };
    struct Watch {
        Expired expired = Expired::None;
    };
    auto watch = std::make_shared<Watch>();
    QPointer<QNetworkReply> guard(reply);
    const auto expireOn = [&](QTimer* timer, Expired why) {
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, reply, [watch, guard, why] {
            if (!guard || guard->isFinished() || watch->expired != Expired::None)
                return;
            watch->expired = why;
            guard->abort();
        });
    };
    auto* connectTimer = new QTimer(reply);
    connectTimer->setInterval(m_options.connectTimeout);
    expireOn(connectTimer, Expired::Connect);
    auto* silenceTimer = new QTimer(reply);
    silenceTimer->setInterval(m_options.silenceTimeout);
    expireOn(silenceTimer, Expired::Silence);
    auto* totalTimer = new QTimer(reply);
    totalTimer->setInterval(m_options.totalTimeout);
    expireOn(totalTimer, Expired::Total);
    totalTimer->start();

    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, connectTimer, qOverload<>(&QTimer::start));
    const auto heard = [connectTimer, silenceTimer] {
        connectTimer->stop();
        silenceTimer->start();
    };
    QObject::connect(reply, &QNetworkReply::requestSent, silenceTimer, heard);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, silenceTimer, heard);
    QObject::connect(reply, &QNetworkReply::readyRead, silenceTimer, heard);
    QObject::connect(reply, &QNetworkReply::downloadProgress, silenceTimer, heard);
    QObject::connect(reply, &QNetworkReply::uploadProgress, silenceTimer, [heard](qint64 sent, qint64) {
        if (sent > 0)
            heard();
    });

    co_await ReplyFinished{reply};

    if (!guard) {
        TransportError gone(TransportError::Type::Cancel, std::nullopt, QStringLiteral("the request was torn down"));
        notifyError(gone);
        throw gone;
    }
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(reply, [](QNetworkReply* r) { r->deleteLater(); });
    connectTimer->stop();
    silenceTimer->stop();
    totalTimer->stop();

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    std::optional<HttpResponse> response;
    if (statusAttribute.isValid() && watch->expired == Expired::None) {
        HttpResponse r;
        r.statusCode = statusAttribute.toInt();
        r.body = reply->readAll();
        r.data = HttpResponse::decode(r.body);
        r.headers = reply->rawHeaderPairs();
        r.url = reply->url();
        response = std::move(r);
    }

    std::optional<TransportError> failure;
    if (watch->expired == Expired::Connect) {
        failure.emplace(TransportError::Type::ConnectionTimeout, std::nullopt,
                        QStringLiteral("no connection within %1 ms").arg(m_options.connectTimeout.count()));
    } else if (watch->expired == Expired::Silence) {
        failure.emplace(TransportError::Type::ReceiveTimeout, std::nullopt,
                        QStringLiteral("the server was silent for %1 ms").arg(m_options.silenceTimeout.count()));
    } else if (watch->expired == Expired::Total) {
        failure.emplace(TransportError::Type::ReceiveTimeout, std::nullopt,
                        QStringLiteral("no whole answer within %1 ms").arg(m_options.totalTimeout.count()));
    } else if (response && (response->statusCode < 200 || response->statusCode > 299)) {
        failure.emplace(TransportError::Type::BadResponse, response,
                        QStringLiteral("status %1").arg(response->statusCode));
    } else if (reply->error() != QNetworkReply::NoError) {
        failure.emplace(typeOf(reply->error()), response, reply->errorString());
    } else if (!response) {
        failure.emplace(TransportError::Type::Unknown, std::nullopt, QStringLiteral("no HTTP answer"));
    }

    if (failure) {
        notifyError(*failure);
        throw std::move(*failure);
    }
    notifyResponse(*response);
    co_return std::move(*response);
}

QCoro::Task<HttpResponse> HttpClient::get(QString url, QueryParameters query, HttpHeaders headers)
{
    HttpRequest request;
    request.url = std::move(url);
    request.query = std::move(query);
    request.headers = std::move(headers);
    return send(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::post(QString url, std::optional<Json> body, HttpHeaders headers)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.url = std::move(url);
    request.json = std::move(body);
    request.headers = std::move(headers);
    return send(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::postMultipart(QString url, MultipartForm form, HttpHeaders headers)
{
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.url = std::move(url);
    request.multipart = std::move(form);
    request.headers = std::move(headers);
    return send(std::move(request));
}
