#pragma once
// The signed-in state of the application: which server, with which credentials.

#include "core/api/server_address.h"
#include "core/auth/auth_credentials.h"

#include <QString>
#include <optional>

struct Session {
    QString serverUrl;
    std::optional<AuthCredentials> credentials;
    bool operator==(const Session&) const = default;

    bool signedIn() const { return credentials.has_value(); }
};

// A typed server address made canonical: trimmed, trailing "/" removed, "https://" added when the
// text has neither "http://" nor "https://".
QString normaliseServerUrl(const QString& text);

