/*
 * Signs users in and out, checks kept credentials and registers companies, all through one HTTP
 * client that is handed the credentials as a header with each request. Signing in is a chain: the
 * login yields a session id, which then serves to ask for the user's name, to generate API keys
 * and, once there are keys, to log that session out. Failures of the main request are thrown as
 * the application's own failures, while those of the side steps are swallowed. The methods store
 * nothing in the repository, so the caller has to keep the credentials it gets back.
 */
#include "core/auth/auth_repository.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/auth/session.h"

namespace {

HttpHeaders sidHeader(const QString& sid) { return {{QByteArrayLiteral("Cookie"), "sid=" + sid.toUtf8()}}; }

HttpHeaders authHeader(const AuthCredentials& credentials)
{
    const auto [name, value] = credentials.header();
    return {{name, value}};
}

// Being noreturn, it tells the compiler that a catch block ending in it does not run on into code
// that reads a response nobody filled in.
[[noreturn]] void raiseTransport(const TransportError& error)
{
    FrappeException::raiseFrom(error);
}

// A missing, non-text or empty "message" all come out as none, so callers need a single test.
std::optional<QString> messageText(const Json& body)
{
    const Json* m = json::member(body, "message");
    if (!m || !m->is_string())
        return std::nullopt;
    const QString text = QString::fromStdString(m->get<std::string>());
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

}  // namespace

QString AuthRepository::uri(const QString& serverUrl, const QString& path)
{
    QString base = serverUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

// Throws before the caller has built a request, so the password never gets as far as the HTTP
// client.
void AuthRepository::requireSecureServer(const QString& serverUrl)
{
    if (!isSecureServerUrl(normaliseServerUrl(serverUrl)))
        throw ValidationFailure(kInsecureServerText, kInsecureServerCode);
}

// Returns the first usable session id: "sid=abc; Path=/" gives "abc". An empty id or "Guest"
// stands for no signed-in user and is passed over, and the search goes on with the next piece.
std::optional<QString> AuthRepository::sidFrom(const QList<QByteArray>& setCookieValues)
{
    for (const QByteArray& value : setCookieValues) {
        // Cookie dates hold commas: split pieces on ";" only.
        for (const QByteArray& raw : value.split(';')) {
            const QByteArray piece = raw.trimmed();
            if (!piece.startsWith("sid="))
                continue;
            const QString id = QString::fromUtf8(piece.mid(4));
            if (!id.isEmpty() && id != QLatin1String("Guest"))
                return id;
        }
    }
    return std::nullopt;
}

// The texts are taken by value because a coroutine outlives the call that started it: a reference
// could dangle after the first suspension.
QCoro::Task<AuthCredentials> AuthRepository::signIn(QString serverUrl, QString password, QString user) const
{
    requireSecureServer(serverUrl);
    HttpResponse login;
    try {
        Json body = Json::object();
        body["usr"] = user.toStdString();
        body["pwd"] = password.toStdString();
        login = co_await m_http->post(uri(serverUrl, QStringLiteral("/api/method/login")), body);
    } catch (const TransportError& e) {
        // Without an answer the status is empty and compares unequal to 401, so a lost connection
        // is not reported as a wrong password.
        if (e.statusCode() == 401)
            throw AuthFailure(QStringLiteral("Incorrect email or password."));
        raiseTransport(e);
    }
    // The HTTP client has no cookie jar, so the id is picked out of the answer here and passed on
    // by hand to each later request.
    const auto sid = sidFrom(login.headerValues("set-cookie"));
    if (!sid)
        throw ServerFailure(QStringLiteral("The server did not start a session."));
    // The server's own name for the user wins over what was typed; the typed one serves only when
    // the server gives none. The keys are then requested for that name.
    const QString name = (co_await whoAmI(serverUrl, *sid)).value_or(user);
    if (auto keys = co_await tryGenerateKeys(serverUrl, *sid, name)) {
        // The key stands in for the password session from now on: end that session, so no live
        // session is left behind on the server. Its failure changes nothing for the sign-in.
        co_await endPasswordSession(serverUrl, *sid);
        co_return AuthCredentials(*keys);
    }
    // No keys were issued, so the session itself becomes the credentials and must stay alive on
    // the server.
    co_return AuthCredentials(SessionCredentials{name, *sid});
}

QCoro::Task<std::optional<QString>> AuthRepository::whoAmI(QString serverUrl, QString sid) const
{
    try {
        const HttpResponse r = co_await m_http->get(
            uri(serverUrl, QStringLiteral("/api/method/frappe.auth.get_logged_user")), {}, sidHeader(sid));
        co_return messageText(r.data);
    } catch (const TransportError&) {
        co_return std::nullopt;
    }
}

// Gives none both for a failed exchange and for an answer without two text keys, since signIn can
// always fall back to the session.
QCoro::Task<std::optional<ApiKeyCredentials>> AuthRepository::tryGenerateKeys(QString serverUrl, QString sid,
                                                                                QString user) const
{
    try {
        Json body = Json::object();
        body["user"] = user.toStdString();
        const HttpResponse r = co_await m_http->post(
            uri(serverUrl, QStringLiteral("/api/method/frappe.core.doctype.user.user.generate_keys")), body,
            sidHeader(sid));
        const Json* message = json::member(r.data, "message");
        if (!message || !message->is_object())
            co_return std::nullopt;
        const Json* key = json::member(*message, "api_key");
        const Json* secret = json::member(*message, "api_secret");
        if (!key || !secret || !key->is_string() || !secret->is_string())
            co_return std::nullopt;
        co_return ApiKeyCredentials{user, QString::fromStdString(key->get<std::string>()),
                                    QString::fromStdString(secret->get<std::string>())};
    } catch (const TransportError&) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> AuthRepository::endPasswordSession(QString serverUrl, QString sid) const
{
    try {
        co_await m_http->get(uri(serverUrl, QStringLiteral("/api/method/logout")), {}, sidHeader(sid));
    } catch (const TransportError&) {
    }
}

// Keeps refused credentials apart from a server that could not be asked: AuthFailure means the
// former, and NetworkFailure covers an answer that did not come from the server.
QCoro::Task<QString> AuthRepository::verify(QString serverUrl, AuthCredentials credentials) const
{
    HttpResponse r;
    try {
        r = co_await m_http->get(uri(serverUrl, QStringLiteral("/api/method/frappe.auth.get_logged_user")), {},
                                 authHeader(credentials));
    } catch (const TransportError& e) {
        // A real server answers an expired or unknown session with 403 and "session_expired": that
        // is refused credentials, like a 401.
        if (e.statusCode() == 403 && e.response()
            && json::flag(e.response()->data, "session_expired").value_or(false))
            throw AuthFailure();
        raiseTransport(e);
    }
    // Only the server refuses credentials. An answer that is no JSON object (a network's login
    // page, an empty or unreadable body) did not come from it: the user stays signed in, offline.
    if (!r.data.is_object())
        throw NetworkFailure();
    // A successful status is not enough: "Guest" is the server's name for a visitor who is not
    // signed in, so the credentials no longer count.
    const auto user = messageText(r.data);
    if (!user || *user == QLatin1String("Guest"))
        throw AuthFailure();
    co_return *user;
}

// Swallows transport failures, so an unreachable server cannot keep the user from signing out. The
// header fits either kind of credentials.
QCoro::Task<void> AuthRepository::signOut(QString serverUrl, AuthCredentials credentials) const
{
    try {
        co_await m_http->get(uri(serverUrl, QStringLiteral("/api/method/logout")), {}, authHeader(credentials));
    } catch (const TransportError&) {
    }
}

QCoro::Task<void> AuthRepository::registerCompany(QString serverUrl, QString companyName, QString email,
                                                  QString ownerName, QString password) const
{
    requireSecureServer(serverUrl);
    Json body = Json::object();
    body["company_name"] = companyName.trimmed().toStdString();
    body["owner_name"] = ownerName.trimmed().toStdString();
    body["email"] = email.trimmed().toStdString();
    // Sent untrimmed, unlike the fields above, because spaces at either end can be part of a
    // password.
    body["password"] = password.toStdString();
    body["phone"] = "";
    HttpResponse r;
    try {
        r = co_await m_http->post(
            uri(serverUrl, QStringLiteral("/api/method/tavrin_manufacturing.api.registration.register")), body);
    } catch (const TransportError& e) {
        raiseTransport(e);
    }
    // A 200 whose body is no JSON object is not the server's word that the company was registered.
    if (!r.data.is_object())
        throw ServerFailure();
    const Json* message = json::member(r.data, "message");
    // A refusal can arrive with a successful status: a "message" object holding the status "error"
    // and the text "Email taken" throws AuthFailure with that text. A "message" that is absent or
    // no object passes as success.
    if (message && message->is_object()) {
        const Json* status = json::member(*message, "status");
        const bool ok = status && status->is_string() && *status == "ok";
        if (!ok) {
            const Json* text = json::member(*message, "message");
            if (text && text->is_string() && !text->get<std::string>().empty())
                throw AuthFailure(QString::fromStdString(text->get<std::string>()));
            throw AuthFailure(QStringLiteral("Registration failed."));
        }
    }
}

// With constinit the compiler rejects an initialiser that would have to run at start-up, so the
// order in which source files are initialised does not matter to users of this provider.
constinit const di::Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider(
    u"authRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<AuthRepository>(ref.watch(authHttpClientProvider)); });
