/*
 * Registers a company from the form and then signs its owner in. Each field is checked on its own
 * first; whether the two passwords match is tested afterwards and shown as a failure of the form,
 * not of a field. The same address, trimmed email and untrimmed password go to both calls, so the
 * sign-in matches what was registered.
 */
#include "features/auth/presentation/register_view_model.h"

#include "core/auth/auth_repository.h"
#include "core/auth/session_controller.h"
#include "core/navigation/router.h"

#include <QPointer>

void RegisterViewModel::startFields()
{
    const QString session = sessionServer();
    setServer(session.isEmpty() ? baseUrl() : session);
}

// An unchanged value sends no signal. A changed one signals for the whole group of fields, since
// they share fieldsChanged.
void RegisterViewModel::setField(QString& field, const QString& value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT fieldsChanged();
}

void RegisterViewModel::toggleConfirmation()
{
    m_confirmationHidden = !m_confirmationHidden;
    Q_EMIT confirmationHiddenChanged();
}

void RegisterViewModel::backToSignIn()
{
    auto router = this->router();
    if (!router)
        return;
    // With a page beneath this one, popping returns to it; when this is the only page there is
    // nothing to pop, so the sign-in route is opened instead.
    if (router->canPop())
        router->pop();
    else
        router->go(QStringLiteral("/login"));
}

std::optional<SignedOutFormViewModel::FieldError> RegisterViewModel::validateEmail(const QString& text)
{
    if (auto error = required(text))
        return error;
    // A rough test that ignores order and position: "a.b@c" passes, "a@b" fails for want of a dot.
    if (!text.contains(QLatin1Char('@')) || !text.contains(QLatin1Char('.')))
        return FieldError::InvalidEmail;
    return std::nullopt;
}

std::optional<SignedOutFormViewModel::FieldError> RegisterViewModel::validatePassword(const QString& text)
{
    if (auto error = required(text))
        return error;
    // Counts UTF-16 units of the untrimmed text: "12345" is too short and "123456" passes. A
    // character outside the basic plane, such as many emoji, counts as two.
    if (text.size() < 6)
        return FieldError::PasswordTooShort;
    return std::nullopt;
}

bool RegisterViewModel::validate()
{
    std::map<QString, FieldError> errors;
    // The server field is checked only while it is shown: hidden, an empty text means the build's
    // server.
    if (serverShown()) {
        if (auto e = required(server()))
            errors[QStringLiteral("server")] = *e;
    }
    if (auto e = required(m_company))
        errors[QStringLiteral("company")] = *e;
    if (auto e = required(m_ownerName))
        errors[QStringLiteral("ownerName")] = *e;
    if (auto e = validateEmail(m_email))
        errors[QStringLiteral("email")] = *e;
    if (auto e = validatePassword(m_password))
        errors[QStringLiteral("password")] = *e;
    // Only its presence is tested here; submitNow() compares it with the password.
    if (auto e = required(m_confirmation))
        errors[QStringLiteral("confirmation")] = *e;
    return setErrors(std::move(errors));
}

QCoro::Task<void> RegisterViewModel::submitNow()
{
    if (busy())
        co_return;
    QPointer<RegisterViewModel> self(this);
    QPointer<di::Container> container(this->container());
    if (!validate())
        co_return;
    // Reached once the single fields pass, so this message does not appear beside field errors.
    if (m_password != m_confirmation) {
        setFailureKey(QStringLiteral("registerPasswordsDiffer"));
        co_return;
    }
    if (!container)
        co_return;
    setBusy(true);
    clearFailure();
    const QString typed = server().trimmed();
    // A server text of spaces trims to nothing and gives way to the built-in address. Both are
    // normalised, so the two calls below get one form of it.
    const QString address = normaliseServerUrl(typed.isEmpty() ? baseUrl() : typed);
    const QString email = m_email.trimmed();
    // Held in the coroutine because the sign-in needs it after a wait, during which the field can
    // be edited.
    const QString password = m_password;
    try {
        auto auth = container->read(authRepositoryProvider);
        co_await auth->registerCompany(address, m_company.trimmed(), email, m_ownerName.trimmed(), password);
        // The company is registered by now even if the screen has closed; without the screen or
        // the container, the sign-in is simply not attempted.
        if (!self || !container)
            co_return;
        auto session = container->notifier(sessionProvider);
        co_await session->signIn(password, address, email);
    } catch (...) {
        if (self)
            setFailure(std::current_exception());
    }
    // Reached after success and after a caught failure alike, so the form can be submitted again
    // in both cases.
    if (self)
        setBusy(false);
}
