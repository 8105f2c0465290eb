/*
 * Collects and checks the claim form, sends the claim, then signs in with the same credentials.
 * The text fields share one setter and one change signal, while the language and the visibility of
 * the confirmation have their own. The busy flag keeps a second submit out while one runs; the two
 * known refusals become text keys, and other failures are passed on as exceptions.
 */
#include "features/auth/presentation/claim_view_model.h"

#include "core/auth/session_controller.h"
#include "features/auth/data/provisioning_repository.h"

#include <QPointer>

ClaimViewModel::ClaimViewModel(QObject* parent) : SignedOutFormViewModel(parent)
{
    // The segment labels follow the interface language.
    connect(this, &SignedOutFormViewModel::textsChanged, this, &ClaimViewModel::languagesChanged);
}

// The address is copied once. A later change of initialServer does not move the server field.
void ClaimViewModel::startFields()
{
    // The route sets the handed-over address before the component completes.
    setServer(m_initialServer.isEmpty() ? sessionServer() : m_initialServer);
}

// Equal values stop here, which keeps two-way bindings from signalling in circles. As the signal
// is shared, one edit makes bindings to the other fields read again too.
void ClaimViewModel::setField(QString& field, const QString& value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT fieldsChanged();
}

void ClaimViewModel::setLanguage(const QString& language)
{
    if (language == m_language)
        return;
    // An unknown code is dropped without a signal and the current choice stays. A new language has
    // to be added both here and in languages().
    if (language != QLatin1String("ru") && language != QLatin1String("kk") && language != QLatin1String("en"))
        return;
    m_language = language;
    Q_EMIT languageChanged();
}

QVariantList ClaimViewModel::languages() const
{
    QVariantList out;
    const std::pair<const char*, const char*> choices[] = {
        {"ru", "claimLanguageRu"}, {"kk", "claimLanguageKk"}, {"en", "claimLanguageEn"}};
    for (const auto& [value, key] : choices)
        out << QVariantMap{{QStringLiteral("value"), QString::fromLatin1(value)},
                           {QStringLiteral("label"), textFor(QString::fromLatin1(key))}};
    return out;
}

void ClaimViewModel::toggleConfirmation()
{
    m_confirmationHidden = !m_confirmationHidden;
    Q_EMIT confirmationHiddenChanged();
}

bool ClaimViewModel::validate()
{
    // The checks all run before setErrors(), so one submit marks every faulty field.
    std::map<QString, FieldError> errors;
    if (auto e = validateServer(server()))
        errors[QStringLiteral("server")] = *e;
    const std::pair<const char*, const QString*> required_[] = {
        {"code", &m_code},           {"company", &m_company},   {"ownerName", &m_ownerName},
        {"ownerEmail", &m_ownerEmail}, {"password", &m_password},
    };
    for (const auto& [name, text] : required_)
        if (auto e = required(*text))
            errors[QString::fromLatin1(name)] = *e;
    // An empty confirmation is reported as missing, not as different. With the password "abc",
    // "abd" gives PasswordsDiffer.
    if (auto e = required(m_confirmation))
        errors[QStringLiteral("confirmation")] = *e;
    else if (m_confirmation != m_password)
        errors[QStringLiteral("confirmation")] = FieldError::PasswordsDiffer;
    return setErrors(std::move(errors));
}

QCoro::Task<void> ClaimViewModel::submitNow()
{
    if (busy())
        co_return;
    // The screen or the container can be destroyed while the coroutine is suspended, so both are
    // tested again after the claim is awaited.
    QPointer<ClaimViewModel> self(this);
    QPointer<di::Container> container(this->container());
    if (!validate() || !container)
        co_return;
    setBusy(true);
    clearFailure();
    // Copied before the first wait: edits made while the claim runs cannot make the sign-in use
    // another password or address than the claim did.
    const QString serverText = server().trimmed();
    const QString email = m_ownerEmail.trimmed();
    const QString password = m_password;
    const ClaimRequest request{m_code, m_company, m_language, email, m_ownerName, password};
    try {
        auto provisioning = container->read(provisioningRepositoryProvider);
        co_await provisioning->claim(serverText, request);
        // If the screen has gone, the sign-in is left out, but the claim has already taken effect
        // on the server.
        if (!self || !container)
            co_return;
        auto session = container->notifier(sessionProvider);
        co_await session->signIn(password, serverText, email);
    } catch (const ClaimAlreadyClaimedException&) {
        if (self)
            setFailureKey(QStringLiteral("claimAlreadyClaimed"));
    } catch (const ClaimCodeRefusedException&) {
        if (self)
            setFailureKey(QStringLiteral("claimCodeRefused"));
    } catch (...) {
        // Failures of the sign-in land here too, at a point where the claim has already succeeded.
        if (self)
            setFailure(std::current_exception());
    }
    if (self)
        setBusy(false);
}
