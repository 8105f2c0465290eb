/*
 * Reduces the session to the two flags the redirect needs and recomputes them whenever the watched
 * session changes.
 */
#include "core/navigation/auth_state.h"

#include "core/auth/session_controller.h"

AuthState authStateOf(const di::AsyncValue<Session>& session)
{
    // Tested first, so a reload counts as restoring even while an earlier value is held.
    if (session.isLoading())
        return AuthState{true, false};
    return AuthState{false, session.hasValue() && session.value()->signedIn()};
}

constinit const di::NotifierProvider<AuthStateNotifier> routerAuthStateProvider(
    u"routerAuthStateProvider",
    [](di::Ref ref) { return std::make_shared<AuthStateNotifier>(authStateOf(ref.watch(sessionProvider))); },
    [](AuthStateNotifier& notifier, di::Ref) { return notifier.initial(); });
