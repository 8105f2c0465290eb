#pragma once
// The two calls of a server's first run, both before anybody is signed in and both on the plain
// client: is this server claimed yet, and claim it with the launch code from its log.

#include "core/api/http_client.h"
#include "core/di/container.h"
#include "features/auth/domain/provisioning_models.h"

#include <QString>
#include <memory>

// What the owner typed on the claim screen; the repository cleans and trims it.
struct ClaimRequest {
    QString code;
    QString company;
    QString language;       // "ru", "kk" or "en"
    QString ownerEmail;
    QString ownerName;
    QString ownerPassword;  // sent exactly as typed
};

class ProvisioningRepository {
public:
    explicit ProvisioningRepository(std::shared_ptr<HttpClient> http) : m_http(std::move(http)) {}

    // Claimed unless the server says otherwise; a blank address asks nothing. A server without
    // the provisioning module (404) counts as claimed. Other failures throw FrappeException kinds,
    // a mistyped answer ProvisioningFormatError.
    QCoro::Task<ProvisioningStatus> checkStatus(QString serverUrl) const;
    // Throws ClaimAlreadyClaimedException or ClaimCodeRefusedException for the two refusals, a
    // FrappeException kind for any other failure (ValidationFailure "insecure_server" before
    // anything is sent to a plain http address of another machine), ProvisioningFormatError for a
    // mistyped answer.
    QCoro::Task<ClaimResult> claim(QString serverUrl, ClaimRequest request) const;

    // The method's address at the root of the server: scheme, host and port of the normalised
    // address; any path it has is replaced.
    static QString methodUrl(const QString& serverUrl, const QString& method);
    // The launch code without any white space, wherever it stands.
    static QString cleanCode(const QString& code);
    // The JSON body of a claim, members in the order the server documents them.
    static Json claimBody(const ClaimRequest& request);

private:
    std::shared_ptr<HttpClient> m_http;
};

extern const di::Provider<std::shared_ptr<ProvisioningRepository>> provisioningRepositoryProvider;
