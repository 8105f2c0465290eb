#pragma once
// The server calls around a session, on the plain client: sign-in, who a credential belongs to,
// sign-out and company registration. Every call takes the server address.

#include "core/api/http_client.h"
#include "core/auth/auth_credentials.h"
#include "core/di/container.h"

#include <QString>
#include <memory>
#include <optional>

class AuthRepository {
public:
    explicit AuthRepository(std::shared_ptr<HttpClient> http) : m_http(std::move(http)) {}

    QCoro::Task<AuthCredentials> signIn(QString serverUrl, QString password, QString user) const;
    // The user name the server reports for the credentials; AuthFailure when it reports none.
    QCoro::Task<QString> verify(QString serverUrl, AuthCredentials credentials) const;
    // Transport failures are ignored: the local sign-out goes on regardless.
    QCoro::Task<void> signOut(QString serverUrl, AuthCredentials credentials) const;
    QCoro::Task<void> registerCompany(QString serverUrl, QString companyName, QString email, QString ownerName,
                                      QString password) const;

    // The session id of the first "sid=" piece that is neither empty nor "Guest".
    static std::optional<QString> sidFrom(const QList<QByteArray>& setCookieValues);
    // Whole address of a path below the server (trailing "/" of the server removed).
    static QString uri(const QString& serverUrl, const QString& path);
    // Refuses, before anything is sent, to send a secret over plain http to another machine.
    static void requireSecureServer(const QString& serverUrl);

private:
    QCoro::Task<std::optional<QString>> whoAmI(QString serverUrl, QString sid) const;
    QCoro::Task<std::optional<ApiKeyCredentials>> tryGenerateKeys(QString serverUrl, QString sid, QString user) const;
    QCoro::Task<void> endPasswordSession(QString serverUrl, QString sid) const;

    std::shared_ptr<HttpClient> m_http;
};

extern const di::Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider;

// The text of the refusal to send secrets over plain http (English; screens show their own).
inline const QString kInsecureServerText = QStringLiteral("This server does not use a secure connection (https).");
inline const QString kInsecureServerCode = QStringLiteral("insecure_server");
