/*
 * Keeps the shared state of the signed-out forms on top of ViewModel, which supplies the
 * container, the logging category and the guarded and detached calls. started follows the active
 * language and then hands over to the subclass's startFields; submit later runs the subclass's
 * submitNow. A subclass reports through setErrors for refused fields and setFailure for a caught
 * exception. Both store codes or keys where a translation exists, and the getters look the text up
 * when QML reads it.
 */
#include "features/auth/presentation/signed_out_form_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/api/strip_html.h"
#include "core/auth/auth_repository.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"
#include "core/navigation/router_provider.h"

#include <QUrl>

// m_texts must hold texts from construction on: textFor, failureText and errors dereference it
// without a check, and started may not have run yet.
SignedOutFormViewModel::SignedOutFormViewModel(QObject* parent)
    : ViewModel(logAuth, parent), m_texts(lookupAppLocalizations(QStringLiteral("en")))
{
}

SignedOutFormViewModel::~SignedOutFormViewModel() = default;

void SignedOutFormViewModel::started()
{
    // The language is followed before startFields, so the subclass's hook runs with that set up.
    // The callback replaces m_texts through setLocalizations.
    follow(appLocalizationsProvider,
           [this](const std::shared_ptr<const AppLocalizations>& texts) { setLocalizations(texts); });
    startFields();
}

// Does nothing by default; RegisterViewModel, for one, overrides it with its own action.
QCoro::Task<void> SignedOutFormViewModel::submitNow()
{
    co_return;
}

void SignedOutFormViewModel::submit()
{
    // The task is not awaited by anyone and may run when the view model is gone, so it holds a
    // QPointer, which is null by then, instead of a bare this.
    QPointer<SignedOutFormViewModel> self(this);
    startDetached(category(), "Form action failed",
                  [self]() -> QCoro::Task<void> {
        if (self)
            co_await self->submitNow();
    });
}

// Null texts are dropped to keep m_texts usable. The errors and banner signals are sent although
// no error changed, because their translated text did.
void SignedOutFormViewModel::setLocalizations(std::shared_ptr<const AppLocalizations> texts)
{
    if (!texts)
        return;
    m_texts = std::move(texts);
    Q_EMIT errorsChanged();
    Q_EMIT failureTextChanged();
    Q_EMIT textsChanged();
}

std::shared_ptr<Router> SignedOutFormViewModel::router() const
{
    // Declared outside the lambda so that it stays null when the read fails or there is no
    // container; sessionServer and baseUrl do the same with an empty string.
    std::shared_ptr<Router> router;
    if (container())
        guarded("No router", [&] { router = container()->read(routerProvider); });
    return router;
}

QString SignedOutFormViewModel::sessionServer() const
{
    QString server;
    if (container())
        guarded("No session", [&] {
            const auto session = container()->read(sessionProvider);
            // A session that has no value yet, or ended in an error, leaves the address empty.
            if (session.hasValue())
                server = session.value()->serverUrl;
        });
    return server;
}

QString SignedOutFormViewModel::baseUrl() const
{
    QString url;
    if (container())
        guarded("No configuration", [&] { url = container()->read(appConfigProvider).baseUrl; });
    return url;
}

void SignedOutFormViewModel::setServer(const QString& server)
{
    if (server == m_server)
        return;
    m_server = server;
    Q_EMIT serverChanged();
}

void SignedOutFormViewModel::toggleServer()
{
    setServerShown(!m_serverShown);
}

void SignedOutFormViewModel::setServerShown(bool shown)
{
    if (shown == m_serverShown)
        return;
    m_serverShown = shown;
    Q_EMIT serverShownChanged();
}

void SignedOutFormViewModel::togglePassword()
{
    m_passwordHidden = !m_passwordHidden;
    Q_EMIT passwordHiddenChanged();
}

void SignedOutFormViewModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

// At most one of key and message is filled, because each setter clears the other. The key is
// translated here, on reading, while a message stays in the language it arrived in.
QString SignedOutFormViewModel::failureText() const
{
    if (!m_failureKey.isEmpty())
        return m_texts->text(m_failureKey);
    return m_failureMessage;
}

void SignedOutFormViewModel::clearFailure()
{
    // Sends no signal when the banner is already empty.
    if (m_failureKey.isEmpty() && m_failureMessage.isEmpty())
        return;
    m_failureKey.clear();
    m_failureMessage.clear();
    Q_EMIT failureTextChanged();
}

void SignedOutFormViewModel::setFailureKey(const QString& key)
{
    m_failureKey = key;
    m_failureMessage.clear();
    Q_EMIT failureTextChanged();
}

void SignedOutFormViewModel::setFailureMessage(const QString& text)
{
    m_failureKey.clear();
    m_failureMessage = text;
    Q_EMIT failureTextChanged();
}

// Call it with std::current_exception() from a catch block: a null pointer must not be rethrown.
// The order of the handlers matters, as the first match wins and std::exception would also take
// the types derived from it.
void SignedOutFormViewModel::setFailure(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const FrappeException& e) {
        // Only this code gets a translated text. Any other server message passes through
        // plainServerText before it reaches the banner.
        if (e.code() == kInsecureServerCode)
            setFailureKey(QStringLiteral("authInsecureServer"));
        else
            setFailureMessage(plainServerText(e.message()));
    } catch (const StorageTimeout&) {
        setFailureKey(QStringLiteral("keyringNotAnswering"));
    } catch (const StorageUnavailable&) {
        setFailureKey(QStringLiteral("keyringMissing"));
    } catch (const std::exception& e) {
        setFailureMessage(QString::fromUtf8(e.what()));
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to show, so the default
        // server failure text stands in.
        setFailureMessage(FrappeException::defaultText(FrappeException::Kind::Server));
    }
}

// Fields that passed the check have no entry, so a lookup in QML gives undefined for them.
QVariantMap SignedOutFormViewModel::errors() const
{
    QVariantMap out;
    for (const auto& [field, error] : m_errors)
        out.insert(field, m_texts->text(errorKey(error)));
    return out;
}

std::optional<SignedOutFormViewModel::FieldError> SignedOutFormViewModel::errorOf(const QString& field) const
{
    const auto it = m_errors.find(field);
    if (it == m_errors.end())
        return std::nullopt;
    return it->second;
}

// Starting from one refused field, an empty map clears it, signals and returns true; the same
// refusal again sends no signal and returns false.
bool SignedOutFormViewModel::setErrors(std::map<QString, FieldError> errors)
{
    // Must come before the move, which may leave errors empty.
    const bool valid = errors.empty();
    if (errors != m_errors) {
        m_errors = std::move(errors);
        Q_EMIT errorsChanged();
    }
    return valid;
}

std::optional<SignedOutFormViewModel::FieldError> SignedOutFormViewModel::required(const QString& text)
{
    if (text.trimmed().isEmpty())
        return FieldError::Required;
    return std::nullopt;
}

// Blank text is refused as Required, so InvalidAddress means that something was typed but no host
// came out of its normalised form.
std::optional<SignedOutFormViewModel::FieldError> SignedOutFormViewModel::validateServer(const QString& text)
{
    if (auto error = required(text))
        return error;
    const QUrl url(normaliseServerUrl(text), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return FieldError::InvalidAddress;
    return std::nullopt;
}

// These keys must exist in the localised texts, since errors passes them straight to the lookup.
// The return after the switch serves values outside the enumerators.
QString SignedOutFormViewModel::errorKey(FieldError error)
{
    switch (error) {
    case FieldError::Required: return QStringLiteral("authRequired");
    case FieldError::InvalidAddress: return QStringLiteral("authInvalidAddress");
    case FieldError::InvalidEmail: return QStringLiteral("registerInvalidEmail");
    case FieldError::PasswordTooShort: return QStringLiteral("registerPasswordTooShort");
    case FieldError::PasswordsDiffer: return QStringLiteral("claimPasswordsDiffer");
    }
    return QStringLiteral("authRequired");
}
