#include "core/api/frappe_exception.h"

QString FrappeException::defaultText(Kind kind)
{
    switch (kind) {
    case Kind::Network: return QStringLiteral("No connection to the server.");
    case Kind::Auth: return QStringLiteral("Your session has expired.");
    case Kind::Validation: return QStringLiteral("That could not be saved.");
    case Kind::Permission: return QStringLiteral("You don't have access to this.");
    case Kind::NotFound: return QStringLiteral("Not found.");
    case Kind::Conflict: return QStringLiteral("This record changed while you were editing it.");
    case Kind::Server: return QStringLiteral("Something went wrong.");
    }
    return QStringLiteral("Something went wrong.");
}

std::optional<FrappeException::Kind> frappeKindOf(const std::exception_ptr& error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const FrappeException& e) {
        return e.kind();
    } catch (...) {
        return std::nullopt;
    }
}

QString errorText(const std::exception_ptr& error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const FrappeException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Something went wrong.");
    }
}
