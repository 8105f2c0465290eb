/*
 * Rejects server addresses that a production build cannot use, and decides how long a failed
 * provider waits before its next attempt. The two functions share no state: validate reports by
 * throwing, retryPolicy by an empty result.
 */
#include "core/config/app_config.h"
#include "core/auth/credential_store.h"

#include "core/api/frappe_exception.h"

#include <QUrl>

void AppConfig::validate() const
{
    const QUrl url(baseUrl, QUrl::StrictMode);
    // Lower case lets the comparisons below ignore how the host was typed.
    const QString host = url.host().toLower();
    if (!url.isValid() || host.isEmpty()) {
        throw StateError(QStringLiteral("TAVRIN_BASE_URL is not a usable URL for a production build: \"%1\".")
                             .arg(baseUrl));
    }
    if (url.scheme().toLower() != QLatin1String("https")) {
        throw StateError(QStringLiteral("A production build must talk HTTPS. TAVRIN_BASE_URL is \"%1\".")
                             .arg(baseUrl));
    }
    static const QStringList local = {QStringLiteral("localhost"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("0.0.0.0"), QStringLiteral("::1"),
                                      QStringLiteral("10.0.2.2")};
    // The suffix test catches names such as app.localhost, which the exact list misses.
    if (local.contains(host) || host.endsWith(QLatin1String(".localhost"))) {
        throw StateError(QStringLiteral("TAVRIN_BASE_URL points at this device (\"%1\"), which cannot be right "
                                        "for a production build. Pass the real host with "
                                        "-DTAVRIN_BASE_URL=https://<host>.")
                             .arg(host));
    }
}

std::optional<std::chrono::milliseconds> retryPolicy(int retryCount, const std::exception_ptr& error)
{
    using Kind = FrappeException::Kind;
    // These four kinds end the retries at once, even at count 0; other kinds go on to the count
    // check below.
    if (const auto kind = frappeKindOf(error)) {
        if (*kind == Kind::Validation || *kind == Kind::NotFound || *kind == Kind::Permission
            || *kind == Kind::Auth)
            return std::nullopt;
    }
    try {
        // Rethrowing a null exception pointer is undefined behaviour, so a null error goes
        // straight on to the count check.
        if (error)
            std::rethrow_exception(error);
    } catch (const StorageTimeout&) {
        return std::nullopt;  // every new attempt would wait as long again
    } catch (const StorageUnavailable&) {
        return std::nullopt;  // no keyring appears within a retry's pause
    } catch (...) {
    }
    // Counts 0 and 1 give pauses of 200 and 400 ms; from 2 on there is no further attempt.
    if (retryCount >= 2)
        return std::nullopt;
    return std::chrono::milliseconds((retryCount + 1) * 200);
}
