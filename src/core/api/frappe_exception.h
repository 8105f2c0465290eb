#pragma once
// Every failure of a server call reaches its caller as one of seven kinds of FrappeException,
// each carrying a text for the user and, for some kinds, the server's error code.

#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <string>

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
// The user-facing text of any stored error: a FrappeException's message, else the error's own text.
QString errorText(const std::exception_ptr& error);
