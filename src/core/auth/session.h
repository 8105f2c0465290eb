#pragma once
// The signed-in state of the application: which server, with which credentials.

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

// Whether a password or key may be sent to this (normalised) address: https anywhere, plain http
// only to this machine (127.0.0.0/8, ::1, localhost).
bool isSecureServerUrl(const QString& normalisedUrl);
