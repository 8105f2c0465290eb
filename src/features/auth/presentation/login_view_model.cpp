/*
 * Settles on a usable server address, asks that server whether it is claimed, and then either
 * opens the claim screen or signs in. The email and password are checked after that answer, so the
 * owner of a new server can reach the claim screen with both left blank. The form stays busy from
 * the status check until the chosen path ends.
 */
#include "features/auth/presentation/login_view_model.h"

#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/navigation/router.h"
#include "features/auth/data/provisioning_repository.h"

#include <QPointer>

void LoginViewModel::startFields()
{
    const QString session = sessionServer();
    setServer(session.isEmpty() ? baseUrl() : session);
    // A restore that failed because the keyring did not answer ends here: say so.
    if (!container())
        return;
    try {
        const auto state = container()->read(sessionProvider);
        // Thrown again so that the catch clauses can sort it by type. Errors other than the two
        // storage ones leave the form without a message.
        if (state.hasError())
            std::rethrow_exception(state.error());
    } catch (const StorageTimeout&) {
        setFailureKey(QStringLiteral("keyringNotAnswering"));
    } catch (const StorageUnavailable&) {
        setFailureKey(QStringLiteral("keyringMissing"));
    } catch (...) {
    }
}

void LoginViewModel::setEmail(const QString& email)
{
    if (email == m_email)
        return;
    m_email = email;
    Q_EMIT emailChanged();
}

void LoginViewModel::setPassword(const QString& password)
{
    if (password == m_password)
        return;
    m_password = password;
    Q_EMIT passwordChanged();
}

bool LoginViewModel::validate()
{
    std::map<QString, FieldError> errors;
    if (auto e = validateServer(server()))
        errors[QStringLiteral("server")] = *e;
    if (auto e = required(m_email))
        errors[QStringLiteral("email")] = *e;
    if (auto e = required(m_password))
        errors[QStringLiteral("password")] = *e;
    return setErrors(std::move(errors));
}

QCoro::Task<void> LoginViewModel::submitNow()
{
    if (busy())
        co_return;
    QPointer<LoginViewModel> self(this);
    QPointer<di::Container> container(this->container());
    // The built-in address is written into the field itself, so the checks and the request below
    // see the same text.
    if (server().trimmed().isEmpty())
        setServer(baseUrl());
    if (validateServer(server())) {
        // Called for the errors it shows; the outcome is already known to be a failure. It marks a
        // missing email or password as well.
        validate();
        // The field may be hidden: show it, or "Sign in" would seem to do nothing.
        setServerShown(true);
        co_return;
    }
    if (!container)
        co_return;
    setBusy(true);
    clearFailure();
    const QString serverText = server().trimmed();

    try {
        auto provisioning = container->read(provisioningRepositoryProvider);
        // Starts as true so that a check that throws leaves the server counted as claimed.
        bool claimed = true;
        try {
            claimed = (co_await provisioning->checkStatus(serverText)).claimed;
        } catch (...) {
            // A failed check is silent: the sign-in goes ahead.
        }
        if (!claimed) {
            if (self) {
                // The wait lasts until the pushed screen delivers its result, so the form stays
                // busy behind it. This view model may be gone by then, hence the new test of self.
                if (auto router = this->router())
                    co_await router->pushForResult(QStringLiteral("/claim"), serverText);
            }
            if (self)
                setBusy(false);
            co_return;
        }
        // Needed before validate() and the sign-in, which read members of this object and use the
        // container.
        if (!self || !container)
            co_return;
        if (!validate()) {
            // This early return skips the reset at the end, so it has to clear the busy flag
            // itself.
            setBusy(false);
            co_return;
        }
        auto session = container->notifier(sessionProvider);
        // The email and password are read now and include edits made during the check, while the
        // address stays the one that was checked.
        co_await session->signIn(m_password, serverText, m_email.trimmed());
    } catch (...) {
        if (self)
            setFailure(std::current_exception());
    }
    if (self)
        setBusy(false);
}
