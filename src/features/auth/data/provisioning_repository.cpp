/*
 * Asks a server whether it has an owner, and sends the claim that gives it one, through the HTTP
 * client it was built with. Transport errors are sorted by status code and, for a claim, by the
 * status named in the body; successful answers are unwrapped and handed to the strict parsers of
 * the models. A refusal is looked for in failed and in successful answers alike. No state is kept
 * between calls besides the client.
 */
#include "features/auth/data/provisioning_repository.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/auth/auth_repository.h"
#include "core/auth/session.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kStatusMethod = QStringLiteral("tavrin_manufacturing.api.provisioning.status");
const QString kClaimMethod = QStringLiteral("tavrin_manufacturing.api.provisioning.claim");

// The object an answer is read from: its "message" when that is an object, else the body itself.
const Json& payloadOf(const Json& body)
{
    // {"message": {"claimed": false}} gives the inner object, while {"message": "ok", "claimed":
    // false} gives the whole body. The result refers into body, which must outlive it.
    const Json* message = json::member(body, "message");
    return message && message->is_object() ? *message : body;
}

bool hasStatus(const Json& object, const char* status)
{
    const Json* value = json::member(object, "status");
    // The type is tested first because get<std::string>() throws on a value that is not a string.
    return value && value->is_string() && value->get<std::string>() == status;
}

// Throws the refusal an object's "status" names; does nothing for any other status.
void raiseRefusal(const Json& object)
{
    if (hasStatus(object, "already_claimed"))
        throw ClaimAlreadyClaimedException();
    if (hasStatus(object, "code_refused"))
        throw ClaimCodeRefusedException();
}

}  // namespace

QString ProvisioningRepository::methodUrl(const QString& serverUrl, const QString& method)
{
    const QUrl base(normaliseServerUrl(serverUrl));
    return base.resolved(QUrl(QStringLiteral("/api/method/") + method)).toString();
}

QString ProvisioningRepository::cleanCode(const QString& code)
{
    // With Unicode properties on, \s also matches spaces such as the no-break space that pasted
    // text can bring. "AB 12 CD" becomes "AB12CD".
    static const QRegularExpression space(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return QString(code).remove(space).trimmed();
}

Json ProvisioningRepository::claimBody(const ClaimRequest& request)
{
    Json body = Json::object();
    body["code"] = cleanCode(request.code).toStdString();
    body["company"] = request.company.trimmed().toStdString();
    body["owner_email"] = request.ownerEmail.trimmed().toStdString();
    body["owner_name"] = request.ownerName.trimmed().toStdString();
    // Not trimmed, unlike the fields above: the claim screen signs in with the untrimmed password
    // afterwards, so a changed one here would not match.
    body["owner_password"] = request.ownerPassword.toStdString();
    body["country"] = "Kazakhstan";
    body["currency"] = "KZT";
    body["timezone"] = "Asia/Almaty";
    body["language"] = request.language.toStdString();
    return body;
}

// The address is taken by value so that the coroutine owns it while suspended; a reference could
// outlive the caller's string.
QCoro::Task<ProvisioningStatus> ProvisioningRepository::checkStatus(QString serverUrl) const
{
    if (normaliseServerUrl(serverUrl).isEmpty())
        co_return ProvisioningStatus{};
    // Refused exactly as the sign-in refuses it, before anything is sent.
    AuthRepository::requireSecureServer(serverUrl);
    HttpResponse r;
    try {
        r = co_await m_http->get(methodUrl(serverUrl, kStatusMethod));
    } catch (const TransportError& e) {
        if (e.statusCode() == 404)
            co_return ProvisioningStatus{};
        FrappeException::raiseFrom(e);
    }
    // An empty answer counts as claimed, which sends the caller on to the ordinary sign-in.
    // claim() treats the same answer as a failure, since nothing confirms that the claim took
    // effect.
    if (r.data.is_null())
        co_return ProvisioningStatus{};
    if (!r.data.is_object())
        throw ServerFailure();
    co_return ProvisioningStatus::fromJson(payloadOf(r.data));
}

QCoro::Task<ClaimResult> ProvisioningRepository::claim(QString serverUrl, ClaimRequest request) const
{
    // The owner's password goes with the claim: never to a plain http address of another machine.
    AuthRepository::requireSecureServer(serverUrl);
    const Json body = claimBody(request);
    HttpResponse r;
    try {
        r = co_await m_http->post(methodUrl(serverUrl, kClaimMethod), body);
    } catch (const TransportError& e) {
        // These two codes decide before the body is looked at: a 409 whose body says
        // "code_refused" is still reported as already claimed.
        if (e.statusCode() == 409)
            throw ClaimAlreadyClaimedException();
        if (e.statusCode() == 403)
            throw ClaimCodeRefusedException();
        if (e.response() && e.response()->data.is_object()) {
            const Json& answer = e.response()->data;
            // raiseRefusal() returns when it finds no known refusal, so the outer object gets its
            // turn after the inner one. payloadOf() would look at one of them only.
            if (const Json* message = json::member(answer, "message"); message && message->is_object())
                raiseRefusal(*message);
            raiseRefusal(answer);
        }
        FrappeException::raiseFrom(e);
    }
    if (r.data.is_null())
        throw ServerFailure(QStringLiteral("Invalid response from server"));
    if (!r.data.is_object())
        throw ServerFailure();
    const Json& payload = payloadOf(r.data);
    // Must come before the parsing, which would accept "already_claimed" as an ordinary status
    // text and report a refused claim as a success.
    raiseRefusal(payload);
    co_return ClaimResult::fromJson(payload);
}

constinit const di::Provider<std::shared_ptr<ProvisioningRepository>> provisioningRepositoryProvider(
    u"provisioningRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<ProvisioningRepository>(ref.watch(authHttpClientProvider)); });
