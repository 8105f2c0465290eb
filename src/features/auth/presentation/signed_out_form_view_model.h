#pragma once
// What the three forms of a signed-out user share (sign-in, company registration, workspace claim):
// the server address field, the busy flag, the failure banner's text and the field errors, which
// show only after the form was checked. Texts follow the active language.

#include "core/presentation/view_model.h"
#include "l10n/app_localizations.h"

#include <QVariantMap>
#include <map>
#include <memory>

class Router;

class SignedOutFormViewModel : public ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString server READ server WRITE setServer NOTIFY serverChanged)
    Q_PROPERTY(bool serverShown READ serverShown NOTIFY serverShownChanged)
    Q_PROPERTY(bool passwordHidden READ passwordHidden NOTIFY passwordHiddenChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureTextChanged)
    // Field name -> error text, for the fields refused by the last check.
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)
public:
    // Why a field was refused; the text comes from the active language.
    enum class FieldError { Required, InvalidAddress, InvalidEmail, PasswordTooShort, PasswordsDiffer };

    explicit SignedOutFormViewModel(QObject* parent = nullptr);
    ~SignedOutFormViewModel() override;

    QString server() const { return m_server; }
    void setServer(const QString& server);
    bool serverShown() const { return m_serverShown; }
    bool passwordHidden() const { return m_passwordHidden; }
    bool busy() const { return m_busy; }
    QString failureText() const;
    QVariantMap errors() const;
    // The refusal of one field after the last check, if any.
    std::optional<FieldError> errorOf(const QString& field) const;

    Q_INVOKABLE void toggleServer();
    Q_INVOKABLE void togglePassword();
    // The form's action; nothing escapes it, failures end in the banner.
    Q_INVOKABLE void submit();
    // The same, for callers that wait for the end (tests).
    virtual QCoro::Task<void> submitNow();

    // "Required" for a text that is empty after trimming.
    static std::optional<FieldError> required(const QString& text);
    // Required, then a host must come out of the normalised address.
    static std::optional<FieldError> validateServer(const QString& text);
    static QString errorKey(FieldError error);

Q_SIGNALS:
    void serverChanged();
    void serverShownChanged();
    void passwordHiddenChanged();
    void busyChanged();
    void failureTextChanged();
    void errorsChanged();
    // The interface language changed.
    void textsChanged();

protected:
    // Follows the active language, then sets the fields' start values (`startFields`).
    void started() final;
    // Called once the container is known (or known to be absent).
    virtual void startFields() {}

    std::shared_ptr<Router> router() const;
    // The server address of the current session when known and not empty.
    QString sessionServer() const;
    QString baseUrl() const;
    // A text of the active language.
    QString textFor(const QString& key) const { return m_texts->text(key); }

    void setBusy(bool busy);
    void setServerShown(bool shown);
    void clearFailure();
    // A text of the active language by key.
    void setFailureKey(const QString& key);
    // A text as it stands (a server failure's message is not translated).
    void setFailureMessage(const QString& text);
    // The banner text for anything a submit caught: a FrappeException's message (the refusal to
    // use plain http in the active language), else the error's own text.
    void setFailure(const std::exception_ptr& error);
    // Replaces the field errors; true when there are none.
    bool setErrors(std::map<QString, FieldError> errors);

private:
    void setLocalizations(std::shared_ptr<const AppLocalizations> texts);

    std::shared_ptr<const AppLocalizations> m_texts;
    QString m_server;
    bool m_serverShown = false;
    bool m_passwordHidden = true;
    bool m_busy = false;
    QString m_failureKey;
    QString m_failureMessage;
    std::map<QString, FieldError> m_errors;
};
