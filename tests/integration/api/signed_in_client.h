#pragma once
// A FrappeClient signed in to the stand-in server as one of its demo users, by session cookie.

#include "core/api/frappe_client.h"
#include "support/test_support.h"

#include <QTest>

namespace testing {

inline QString demoSid(const QString& serverUrl, const QString& user)
{
    auto plain = HttpClient::create();
    Json body = Json::object();
    body["usr"] = user.toStdString();
    body["pwd"] = "tavrin-demo";
    const HttpResponse answer = await(plain->post(serverUrl + QStringLiteral("/api/method/login"), body));
    for (const QByteArray& cookie : answer.headerValues("set-cookie")) {
        const QByteArray first = cookie.split(';').first().trimmed();
        if (first.startsWith("sid=") && first.size() > 4 && first != "sid=Guest")
            return QString::fromLatin1(first.mid(4));
    }
    throw std::runtime_error("the stand-in server started no session");
}

inline std::shared_ptr<FrappeClient> signedInClient(const QString& serverUrl, const QString& user)
{
    HttpClientOptions options;
    options.baseUrl = serverUrl;
    options.headers = {{"Cookie", "sid=" + demoSid(serverUrl, user).toLatin1()}};
    return std::make_shared<FrappeClient>(HttpClient::create(options));
}

}  // namespace testing
