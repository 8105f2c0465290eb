#pragma once
// What a new server reports about its first run, and how it can refuse a claim.

#include "core/json/json.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <string>

struct ProvisioningStatus {
    // The server already has an owner; true whenever the answer cannot say otherwise.
    bool claimed = true;
    bool operator==(const ProvisioningStatus&) const = default;

    // Strict about types: a present "claimed" that is not a boolean, or "languages" that is not a
    // list, throws ProvisioningFormatError.
    static ProvisioningStatus fromJson(const Json& object);
};

struct ClaimResult {
    std::optional<QString> status;
    std::optional<QString> company;
    std::optional<QString> owner;
    QStringList roles;
    bool operator==(const ClaimResult&) const = default;

    // Strict about types: "status", "company" or "owner" that is not a text, or "roles" that is
    // not a list, throws ProvisioningFormatError.
    static ClaimResult fromJson(const Json& object);
};

// An answer whose members have the wrong type. Deliberately no FrappeException: the sign-in goes
// ahead as if the server were claimed, and the claim screen shows the text as it stands.
class ProvisioningFormatError : public std::runtime_error {
public:
    explicit ProvisioningFormatError(const std::string& what) : std::runtime_error(what) {}
};

// A claim the server turned down for a reason the claim screen words itself.
class ClaimRefusalException : public std::exception {
public:
    enum class Kind { AlreadyClaimed, CodeRefused };

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

protected:
    ClaimRefusalException(Kind kind, QString message)
        : m_kind(kind), m_message(std::move(message)), m_what(m_message.toStdString()) {}

private:
    Kind m_kind;
    QString m_message;
    std::string m_what;
};

class ClaimAlreadyClaimedException final : public ClaimRefusalException {
public:
    ClaimAlreadyClaimedException()
        : ClaimRefusalException(Kind::AlreadyClaimed, QStringLiteral("This node already has an owner.")) {}
};

class ClaimCodeRefusedException final : public ClaimRefusalException {
public:
    ClaimCodeRefusedException() : ClaimRefusalException(Kind::CodeRefused, QStringLiteral("Invalid claim code.")) {}
};
