#pragma once
// The company registration screen's state and action: registers the company on the server, then
// signs its owner in with the same e-mail and password.

#include "features/auth/presentation/signed_out_form_view_model.h"

class RegisterViewModel : public SignedOutFormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString company READ company WRITE setCompany NOTIFY fieldsChanged)
    Q_PROPERTY(QString ownerName READ ownerName WRITE setOwnerName NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY fieldsChanged)
    Q_PROPERTY(bool confirmationHidden READ confirmationHidden NOTIFY confirmationHiddenChanged)
public:
    using SignedOutFormViewModel::SignedOutFormViewModel;

    QString company() const { return m_company; }
    void setCompany(const QString& v) { setField(m_company, v); }
    QString ownerName() const { return m_ownerName; }
    void setOwnerName(const QString& v) { setField(m_ownerName, v); }
    QString email() const { return m_email; }
    void setEmail(const QString& v) { setField(m_email, v); }
    QString password() const { return m_password; }
    void setPassword(const QString& v) { setField(m_password, v); }
    QString confirmation() const { return m_confirmation; }
    void setConfirmation(const QString& v) { setField(m_confirmation, v); }
    bool confirmationHidden() const { return m_confirmationHidden; }

    Q_INVOKABLE void toggleConfirmation();
    // Back to the sign-in screen: the one below when there is one, else "/login" (the screen may
    // have been opened directly).
    Q_INVOKABLE void backToSignIn();

    QCoro::Task<void> submitNow() override;

    // Required, then it must hold both "@" and ".".
    static std::optional<FieldError> validateEmail(const QString& text);
    // Required, then at least 6 characters (spaces count).
    static std::optional<FieldError> validatePassword(const QString& text);

Q_SIGNALS:
    void fieldsChanged();
    void confirmationHiddenChanged();

protected:
    void startFields() override;

private:
    void setField(QString& field, const QString& value);
    bool validate();

    QString m_company;
    QString m_ownerName;
    QString m_email;
    QString m_password;
    QString m_confirmation;
    bool m_confirmationHidden = true;
};
