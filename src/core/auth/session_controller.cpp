/*
 * Restores, starts and ends the session, and publishes each result as the provider's state. A
 * start reads the saved address and credentials and has the server verify them; a sign-in asks the
 * server first and then saves; a sign-out settles with the server before it clears the store. The
 * coroutines may outlast the controller, so each holds a QPointer to it and checks that before
 * touching members after an await.
 */
#include "core/auth/session_controller.h"

#include "core/api/frappe_exception.h"
#include "core/auth/auth_repository.h"
#include "core/auth/credential_store.h"
#include "core/config/config_providers.h"
#include "core/logging/log_categories.h"
#include "core/push/push_registration.h"

#include <QDebug>
#include <QPointer>
#include <qcoro/qcorosignal.h>

QString SessionController::fallbackServer() const
{
    return ref().read(appConfigProvider).baseUrl;
}

QCoro::Task<Session> SessionController::build(di::Ref ref)
{
    QPointer<SessionController> self(this);
    // Stays false until the server has accepted the credentials, so a session restored offline is
    // signed in but not confirmed.
    m_confirmed = false;
    auto store = ref.watch(credentialStoreProvider);
    auto repository = ref.read(authRepositoryProvider);
    const QString server = (co_await store->readServerUrl()).value_or(ref.read(appConfigProvider).baseUrl);
    const auto credentials = co_await store->read();
    if (!credentials)
        co_return Session{server, std::nullopt};
    try {
        const QString user = co_await repository->verify(server, *credentials);
        if (self)
            self->m_confirmed = true;
        if (user == credentials->user())
            co_return Session{server, credentials};
        // The server's name for the user goes into the session only; the saved credentials are not
        // rewritten, so the next start compares them again.
        co_return Session{server, credentials->withUser(user)};
    } catch (const FrappeException& e) {
        if (e.kind() != FrappeException::Kind::Auth)
            co_return Session{server, credentials};  // offline start stays signed in
    } catch (const std::exception&) {
        co_return Session{server, credentials};
    }
    // Reached only when the server rejected the credentials. The clearing stands outside the
    // handler because co_await is not allowed inside a catch block.
    co_await store->clear();
    co_return Session{server, std::nullopt};
}

QCoro::Task<void> SessionController::signIn(QString password, QString serverUrl, QString user)
{
    QPointer<SessionController> self(this);
    const QString server = normaliseServerUrl(serverUrl);
    auto store = ref().read(credentialStoreProvider);
    auto repository = ref().read(authRepositoryProvider);
    try {
        // The server comes first, so a refused password leaves the stored values untouched. The
        // session is published only after both writes have succeeded.
        const AuthCredentials credentials = co_await repository->signIn(server, password, user);
        co_await store->writeServerUrl(server);
        co_await store->write(credentials);
        if (self) {
            m_confirmed = true;
            setState(di::AsyncValue<Session>::data(Session{server, credentials}));
        }
    } catch (const FrappeException&) {
        // The typed server stays in the signed-out session, and the exception still goes on to the
        // caller.
        if (self)
            setState(di::AsyncValue<Session>::data(Session{server, std::nullopt}));
        throw;
    } catch (const StorageError&) {
        if (self)
            setState(di::AsyncValue<Session>::data(Session{server, std::nullopt}));
        throw;
    }
}

QCoro::Task<void> SessionController::signOut(SignOutReason reason)
{
    QPointer<SessionController> self(this);
    if (m_signingOut) {
        // The 401 handler may start a sign-out while one runs: wait for it, clear nothing twice.
        co_await qCoro(this, &SessionController::signOutFinished);
        co_return;
    }
    // Set before the first await, so a second call made while this one is suspended takes the
    // waiting branch.
    m_signingOut = true;
    const auto current = this->current();
    const QString server = current ? current->serverUrl : fallbackServer();
    const auto credentials = current ? current->credentials : std::nullopt;
    auto store = ref().read(credentialStoreProvider);
    auto repository = ref().read(authRepositoryProvider);
    auto push = ref().read(pushRegistrationProvider);
    auto hooks = ref().read(signOutHooksProvider);

    // What the session still owes the server goes out while its credentials work.
    if (credentials)
        co_await hooks->runAll(reason);
    // Holds the first failure until the end, so that a server error cannot prevent the local
    // clearing. If the clearing fails as well, the server's error is the one reported.
    std::exception_ptr failure;
    try {
        co_await push->withdrawNow();
    } catch (const std::exception& e) {
        qCDebug(logAuth).noquote() << "Push withdrawal on sign-out failed: " + QString::fromUtf8(e.what());
    }
    if (credentials) {
        try {
            co_await repository->signOut(server, *credentials);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    try {
        co_await store->clear();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // The signed-out state is set before the signal, so a waiting call resumes when the session
    // has already ended. That call returns normally even if this one goes on to throw.
    if (self) {
        m_confirmed = false;
        setState(di::AsyncValue<Session>::data(Session{server, std::nullopt}));
        m_signingOut = false;
        Q_EMIT signOutFinished();
    }
    if (failure)
        std::rethrow_exception(failure);
}

constinit const di::AsyncNotifierProvider<SessionController> sessionProvider(
    u"sessionProvider", [](di::Ref) { return std::make_shared<SessionController>(); });
