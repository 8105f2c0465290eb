#pragma once
// Owns the signed-in state of the whole application: restores it at start, signs in and out.
// The authenticated client, the outbox scope, push registration and the router all follow it.

#include "core/auth/session.h"
#include "core/auth/sign_out_hooks.h"
#include "core/di/container.h"

#include <QObject>

class SessionController : public QObject, public di::AsyncNotifier<Session> {
    Q_OBJECT
public:
    // The restore: the stored server (or the build's), then the stored credentials checked with
    // the server. A refusal signs out; no connection keeps the stored credentials.
    QCoro::Task<Session> build(di::Ref ref) override;

    // Throws the failure after leaving the state signed out at the normalised address.
    QCoro::Task<void> signIn(QString password, QString serverUrl, QString user);
    // Runs the sign-out hooks with the credentials still in place (at most their time limit), then
    // withdraws push, tells the server, clears the stored credentials (the server address stays).
    // A second call while one runs waits for the first.
    QCoro::Task<void> signOut(SignOutReason reason = SignOutReason::Requested);

    // Whether the server has accepted the current session's credentials in this run: the restore's
    // check answered with a user, or the sign-in succeeded. An offline start is signed in but not
    // confirmed until something else reaches the server.
    bool confirmed() const { return m_confirmed; }

Q_SIGNALS:
    void signOutFinished();

private:
    QString fallbackServer() const;
    bool m_signingOut = false;
    bool m_confirmed = false;
};

extern const di::AsyncNotifierProvider<SessionController> sessionProvider;
