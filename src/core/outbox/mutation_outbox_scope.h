#pragma once
// The owner of one stored outbox: one user on one server.

#include "core/auth/session.h"

#include <QString>
#include <optional>

struct MutationOutboxScope {
    QString serverUrl;  // the session's normalised server address
    QString user;       // the user name of the session's credentials
    bool operator==(const MutationOutboxScope&) const = default;

    // "mutation-outbox." + encoded server + "." + encoded user, with URI component encoding.
    QString storageKey() const;

    // URI component encoding: everything but A-Z a-z 0-9 - _ . ! ~ * ' ( ) as %XX of its UTF-8 bytes.
    static QString encodeComponent(const QString& text);
};

// Who owns the shared outbox while this session is current: none without a session value, when
// signed out, or when the credentials carry no user name.
std::optional<MutationOutboxScope> outboxScopeFor(const std::optional<Session>& session);
