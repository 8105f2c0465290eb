/*
 * Holds the state a signed-out user's form shows: the server address, a busy flag, one failure
 * banner and the refused fields. When QML completes the element, componentComplete looks up the
 * container and attach subscribes to the active language before it calls started. submit runs
 * submitNow without waiting for it, while setErrors and setFailure turn outcomes into state. Field
 * errors and known failures are stored as codes and keys and translated on each read, so a
 * language change only has to send the signals again.
 */
#include "features/auth/presentation/signed_out_form.h"

#include "core/api/frappe_exception.h"
#include "core/auth/auth_repository.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"
#include "core/di/qml_bridge.h"
#include "core/navigation/router_provider.h"

#include <QDebug>
#include <QUrl>

namespace {

// Runs a form's action that nobody awaits: nothing may escape into the event loop.
QCoro::Task<void> runDetached(QPointer<SignedOutForm> form)
{
    // The QPointer turns null when the form is destroyed, so an action whose form is already gone
    // ends here.
    if (!form)
        co_return;
    try {
        co_await form->submitNow();
    } catch (const std::exception& e) {
        qWarning("form action failed: %s", e.what());
    } catch (...) {
        qWarning("form action failed");
    }
}

}  // namespace

// The English texts are loaded at once because failureText and errors dereference m_texts without
// a check, also before attach has run or when there is no container.
SignedOutForm::SignedOutForm(QObject* parent) : QObject(parent), m_texts(lookupAppLocalizations(QStringLiteral("en")))
{
}

SignedOutForm::~SignedOutForm() = default;

void SignedOutForm::componentComplete()
{
    attach(di::containerOf(this));
}

// Only the first call has an effect; a later one returns at once, even with another container.
// With a null container the form still starts: it keeps the English texts, and router,
// sessionServer and baseUrl give null or empty results.
void SignedOutForm::attach(di::Container* container)
{
    if (m_started)
        return;
    m_started = true;
    m_container = container;
    if (container) {
        // A failed subscription is only logged, so the form still starts with the texts it already
        // has.
        try {
            m_textsSubscription = container->listen(
                appLocalizationsProvider,
                [this](const auto&, const std::shared_ptr<const AppLocalizations>& texts) { setLocalizations(texts); },
                true);
        } catch (const std::exception& e) {
            qWarning("texts unavailable: %s", e.what());
        }
    }
    try {
        started();
    } catch (const std::exception& e) {
        qWarning("form not started: %s", e.what());
    }
}

// The base action changes nothing and finishes at once.
QCoro::Task<void> SignedOutForm::submitNow()
{
    co_return;
}

void SignedOutForm::submit()
{
    runDetached(QPointer<SignedOutForm>(this));
}

void SignedOutForm::setLocalizations(std::shared_ptr<const AppLocalizations> texts)
{
    // Ignoring null keeps the rule that m_texts can be dereferenced at any time.
    if (!texts)
        return;
    m_texts = std::move(texts);
    Q_EMIT errorsChanged();
    Q_EMIT failureTextChanged();
    Q_EMIT textsChanged();
}

// Null when there is no container or the read fails, so a caller must check the result before
// navigating.
std::shared_ptr<Router> SignedOutForm::router() const
{
    if (!m_container)
        return nullptr;
    try {
        return m_container->read(routerProvider);
    } catch (const std::exception& e) {
        qWarning("router unavailable: %s", e.what());
        return nullptr;
    }
}

// Empty without a container, while the session has no value, and when reading it fails; a caller
// can't tell these cases apart.
QString SignedOutForm::sessionServer() const
{
    if (!m_container)
        return {};
    try {
        const auto session = m_container->read(sessionProvider);
        if (session.hasValue())
            return session.value()->serverUrl;
    } catch (const std::exception& e) {
        qWarning("session unavailable: %s", e.what());
    }
    return {};
}

QString SignedOutForm::baseUrl() const
{
    if (!m_container)
        return {};
    try {
        return m_container->read(appConfigProvider).baseUrl;
    } catch (const std::exception& e) {
        qWarning("configuration unavailable: %s", e.what());
        return {};
    }
}

void SignedOutForm::setServer(const QString& server)
{
    if (server == m_server)
        return;
    m_server = server;
    Q_EMIT serverChanged();
}

void SignedOutForm::toggleServer()
{
    setServerShown(!m_serverShown);
}

void SignedOutForm::setServerShown(bool shown)
{
    if (shown == m_serverShown)
        return;
    m_serverShown = shown;
    Q_EMIT serverShownChanged();
}

void SignedOutForm::togglePassword()
{
    m_passwordHidden = !m_passwordHidden;
    Q_EMIT passwordHiddenChanged();
}

void SignedOutForm::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

// The key wins over the message. Each setter fills one and clears the other, so a key from an
// earlier failure can't hide a newer message.
QString SignedOutForm::failureText() const
{
    if (!m_failureKey.isEmpty())
        return m_texts->text(m_failureKey);
    return m_failureMessage;
}

void SignedOutForm::clearFailure()
{
    // An empty banner sends no signal, so this can be called before every attempt.
    if (m_failureKey.isEmpty() && m_failureMessage.isEmpty())
        return;
    m_failureKey.clear();
    m_failureMessage.clear();
    Q_EMIT failureTextChanged();
}

void SignedOutForm::setFailureKey(const QString& key)
{
    m_failureKey = key;
    m_failureMessage.clear();
    Q_EMIT failureTextChanged();
}

void SignedOutForm::setFailureMessage(const QString& text)
{
    m_failureKey.clear();
    m_failureMessage = text;
    Q_EMIT failureTextChanged();
}

// The argument must hold an exception, since rethrowing a null exception_ptr is undefined.
// Handlers are tried in order, so the specific types have to stand before std::exception.
void SignedOutForm::setFailure(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const FrappeException& e) {
        // The refusal of an insecure server is told apart by its code and shown by key, so it
        // follows the language; other messages are shown as they came.
        if (e.code() == kInsecureServerCode)
            setFailureKey(QStringLiteral("authInsecureServer"));
        else
            setFailureMessage(e.message());
    } catch (const StorageTimeout&) {
        setFailureKey(QStringLiteral("keyringNotAnswering"));
    } catch (const std::exception& e) {
        setFailureMessage(QString::fromUtf8(e.what()));
    } catch (...) {
        setFailureMessage(FrappeException::defaultText(FrappeException::Kind::Server));
    }
}

QVariantMap SignedOutForm::errors() const
{
    QVariantMap out;
    for (const auto& [field, error] : m_errors)
        out.insert(field, m_texts->text(errorKey(error)));
    return out;
}

std::optional<SignedOutForm::FieldError> SignedOutForm::errorOf(const QString& field) const
{
    const auto it = m_errors.find(field);
    if (it == m_errors.end())
        return std::nullopt;
    return it->second;
}

// The result says whether the new map is empty, not whether anything changed: passing the same
// non-empty map twice signals at most once but returns false both times.
bool SignedOutForm::setErrors(std::map<QString, FieldError> errors)
{
    // Read before the move below, after which the content of errors can't be relied on.
    const bool valid = errors.empty();
    if (errors != m_errors) {
        m_errors = std::move(errors);
        Q_EMIT errorsChanged();
    }
    return valid;
}

std::optional<SignedOutForm::FieldError> SignedOutForm::required(const QString& text)
{
    if (text.trimmed().isEmpty())
        return FieldError::Required;
    return std::nullopt;
}

// Three spaces give Required without any parsing. Other text is normalised first and then parsed
// strictly, and a URL that is valid but has no host is refused as well.
std::optional<SignedOutForm::FieldError> SignedOutForm::validateServer(const QString& text)
{
    if (auto error = required(text))
        return error;
    const QUrl url(normaliseServerUrl(text), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return FieldError::InvalidAddress;
    return std::nullopt;
}

QString SignedOutForm::errorKey(FieldError error)
{
    switch (error) {
    case FieldError::Required: return QStringLiteral("authRequired");
    case FieldError::InvalidAddress: return QStringLiteral("authInvalidAddress");
    case FieldError::InvalidEmail: return QStringLiteral("registerInvalidEmail");
    case FieldError::PasswordTooShort: return QStringLiteral("registerPasswordTooShort");
    case FieldError::PasswordsDiffer: return QStringLiteral("claimPasswordsDiffer");
    }
    // Reached only by a value outside the enumerators; without a default label the compiler can
    // warn when a new FieldError has no case.
    return QStringLiteral("authRequired");
}
