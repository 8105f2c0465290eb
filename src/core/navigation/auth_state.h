#pragma once
// What the router's redirect knows of the session: whether it is still being restored and whether
// a user is signed in. The session feeds it; tests drive it directly.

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

// The session's view for the router. Until the session controller feeds it, it reports "restored,
// signed out" one event-loop turn after it is first read, as a run without stored credentials does.
extern const di::NotifierProvider<AuthStateNotifier> routerAuthStateProvider;
