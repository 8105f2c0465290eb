#pragma once
// What the router's redirect knows of the session: whether it is still being restored and whether
// a user is signed in. The session feeds it; tests drive it directly.

#include "core/auth/session.h"
#include "core/di/container.h"

struct AuthState {
    bool restoring = true;   // the first restore (or a reload) of the session is running
    bool signedIn = false;   // the session has a value that carries credentials
    bool operator==(const AuthState&) const = default;
};

class AuthStateNotifier : public di::Notifier<AuthState> {
public:
    explicit AuthStateNotifier(AuthState initial = {}) : m_initial(initial) {}
    // The state the provider starts with.
    AuthState initial() const { return m_initial; }
    void set(AuthState next) { setState(next); }

private:
    AuthState m_initial;
};

// The session as the redirect sees it: loading (the first restore or a reload) is restoring; a value
// with credentials is signed in; anything else, an error without a value included, is signed out.
AuthState authStateOf(const di::AsyncValue<Session>& session);

// The session's view for the router; rebuilt on every change of sessionProvider. Tests override it.
extern const di::NotifierProvider<AuthStateNotifier> routerAuthStateProvider;
