#pragma once
// Every failure of a server call reaches its caller as one of seven kinds of FrappeException,
// each carrying a text for the user and, for some kinds, the server's error code.

#include "core/json/json.h"

#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <string>

class TransportError;

class FrappeException : public std::exception {
public:
    enum class Kind { Network, Auth, Validation, Permission, NotFound, Conflict, Server };

    const QString& message() const { return m_message; }
    const std::optional<QString>& code() const { return m_code; }
    Kind kind() const { return m_kind; }
    const char* what() const noexcept override { return m_what.c_str(); }

    // Rethrows a copy of the same kind: lets a stored failure travel through co_await again.
    [[noreturn]] virtual void raise() const = 0;
    virtual std::unique_ptr<FrappeException> clone() const = 0;

    static QString defaultText(Kind kind);

    // The kind a failed HTTP exchange stands for: no connection is a NetworkFailure; otherwise the
    // status decides, with the server's own text and error code taken from the body where the kind
    // shows them. A 401 is always the expired session, whatever the body says.
    [[noreturn]] static void raiseFrom(const TransportError& error);
    static std::unique_ptr<FrappeException> fromTransportError(const TransportError& error);

    // The server's text of a Frappe error body: the messages of `_server_messages` (decoded twice,
    // tags removed, joined by line breaks) or else its `exception` as it stands; nullopt when none.
    static std::optional<QString> extractServerMessage(const Json& body);
    // The body's `ai_error_code`, when a non-empty text.
    static std::optional<QString> extractCode(const Json& body);

protected:
    FrappeException(Kind kind, QString message, std::optional<QString> code)
        : m_kind(kind), m_message(std::move(message)), m_code(std::move(code)),
          m_what(m_message.toStdString()) {}

private:
    Kind m_kind;
    QString m_message;
    std::optional<QString> m_code;
    std::string m_what;
};

template <FrappeException::Kind K>
class FrappeFailure final : public FrappeException {
public:
    explicit FrappeFailure(QString message = defaultText(K), std::optional<QString> code = std::nullopt)
        : FrappeException(K, std::move(message), std::move(code)) {}
    [[noreturn]] void raise() const override { throw *this; }
    std::unique_ptr<FrappeException> clone() const override { return std::make_unique<FrappeFailure>(*this); }
};

using NetworkFailure = FrappeFailure<FrappeException::Kind::Network>;
using AuthFailure = FrappeFailure<FrappeException::Kind::Auth>;
using ValidationFailure = FrappeFailure<FrappeException::Kind::Validation>;
using PermissionFailure = FrappeFailure<FrappeException::Kind::Permission>;
using NotFoundFailure = FrappeFailure<FrappeException::Kind::NotFound>;
using ConflictFailure = FrappeFailure<FrappeException::Kind::Conflict>;
using ServerFailure = FrappeFailure<FrappeException::Kind::Server>;

// The kind of a stored exception, or nullopt when it is no FrappeException.
std::optional<FrappeException::Kind> frappeKindOf(const std::exception_ptr& error);
// The own text of any stored error: a FrappeException's message made plain (`plainServerText`), else
// the error's own text. Logs and AsyncState hold it; what a screen shows is `errorMessageOf`
// (core/presentation/failure_text.h), which decides on this text and the failure's kind.
QString errorText(const std::exception_ptr& error);
