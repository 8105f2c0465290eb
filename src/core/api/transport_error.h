#pragma once
// What the HTTP layer reports for an exchange that failed: how it failed and, when the server
// answered, its answer. FrappeException::fromTransportError turns it into a failure kind.

#include "core/api/http_response.h"

#include <QString>
#include <exception>
#include <optional>
#include <string>

class TransportError : public std::exception {
public:
    enum class Type {
        ConnectionTimeout,  // our own connect time-out fired
        SendTimeout,
        ReceiveTimeout,
        BadCertificate,     // TLS refused
        BadResponse,        // the server answered with a status outside 200 to 299
        Cancel,             // the request was aborted or torn down before it finished
        ConnectionError,    // refused, dropped, host unknown, network down
        Unknown,
    };

    explicit TransportError(Type type, std::optional<HttpResponse> response = std::nullopt, QString detail = {})
        : m_type(type), m_response(std::move(response)), m_detail(std::move(detail)),
          m_what(m_detail.isEmpty() ? std::string("transport error") : m_detail.toStdString()) {}

    Type type() const { return m_type; }
    // The server's answer, when there was one.
    const std::optional<HttpResponse>& response() const { return m_response; }
    std::optional<int> statusCode() const
    {
        return m_response ? std::optional<int>(m_response->statusCode) : std::nullopt;
    }
    // A developer's description (Qt's error text); never shown to users.
    const QString& detail() const { return m_detail; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    Type m_type;
    std::optional<HttpResponse> m_response;
    QString m_detail;
    std::string m_what;
};
