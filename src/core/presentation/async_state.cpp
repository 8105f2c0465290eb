/*
 * Reduces an asynchronous read to what QML shows: `apply` stores the flags, error text and kind
 * and signals only a difference, while `decide` turns such facts into one phase by testing them in
 * a fixed order.
 */
#include "core/presentation/async_state.h"

#include "core/api/frappe_exception.h"

QString AsyncState::kindName(const std::exception_ptr& error)
{
    using Kind = FrappeException::Kind;
    const auto kind = frappeKindOf(error);
    if (!kind)
        return QStringLiteral("other");
    switch (*kind) {
    case Kind::Network: return QStringLiteral("network");
    case Kind::Auth: return QStringLiteral("auth");
    case Kind::Validation: return QStringLiteral("validation");
    case Kind::Permission: return QStringLiteral("permission");
    case Kind::NotFound: return QStringLiteral("notFound");
    case Kind::Conflict: return QStringLiteral("conflict");
    case Kind::Server: return QStringLiteral("server");
    }
    return QStringLiteral("other");
}

QString AsyncState::decide(const Facts& facts)
{
    if (!facts.asked)
        return QStringLiteral("start");
    // A failure over kept data falls through: with keepsShownData and hasValue set, no read
    // running and empty false, the result is "content".
    if (facts.hasError && !(facts.keepsShownData && facts.hasValue))
        return QStringLiteral("error");
    const bool overError = facts.loading && facts.showsError;
    if (overError && facts.retrying)
        return QStringLiteral("error");
    // Over an error view this is reached only when the read is no retry; failureDropsValue then
    // gives "loading" even with hasValue set.
    if (!facts.hasValue || (overError && facts.failureDropsValue))
        return QStringLiteral("loading");
    return facts.empty ? QStringLiteral("empty") : QStringLiteral("content");
}

void AsyncState::apply(bool loading, bool hasValue, const std::exception_ptr& error)
{
    const bool hasError = error != nullptr;
    const QString text = hasError ? errorText(error) : QString();
    const QString kind = hasError ? kindName(error) : QString();
    // Compares text and kind, not the exception itself, so a second failure worded alike emits
    // nothing.
    if (loading == m_loading && hasValue == m_hasValue && hasError == m_hasError && text == m_error
        && kind == m_errorKind)
        return;
    m_loading = loading;
    m_hasValue = hasValue;
    m_hasError = hasError;
    m_error = text;
    m_errorKind = kind;
    Q_EMIT changed();
}
