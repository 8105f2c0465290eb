#pragma once
// The sign-in screen's state and action: asks the server whether it was claimed yet (a new server
// opens the claim screen), then signs in through the session.

#include "features/auth/presentation/signed_out_form_view_model.h"

class LoginViewModel : public SignedOutFormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
public:
    using SignedOutFormViewModel::SignedOutFormViewModel;

    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString password() const { return m_password; }
    void setPassword(const QString& password);

    QCoro::Task<void> submitNow() override;

Q_SIGNALS:
    void emailChanged();
    void passwordChanged();

protected:
    void startFields() override;

private:
    // Checks every field and shows the errors; true when all pass.
    bool validate();

    QString m_email;
    QString m_password;
};
