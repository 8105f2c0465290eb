#pragma once
// The workspace claim screen's state and action: claims a new server with the launch code from its
// log, then signs the new owner in. The router then leaves the screen by itself.

#include "features/auth/presentation/signed_out_form_view_model.h"

class ClaimViewModel : public SignedOutFormViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The address handed over by the route (the sign-in screen's typed server); may be empty.
    Q_PROPERTY(QString initialServer READ initialServer WRITE setInitialServer NOTIFY fieldsChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY fieldsChanged)
    Q_PROPERTY(QString company READ company WRITE setCompany NOTIFY fieldsChanged)
    Q_PROPERTY(QString ownerName READ ownerName WRITE setOwnerName NOTIFY fieldsChanged)
    Q_PROPERTY(QString ownerEmail READ ownerEmail WRITE setOwnerEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY fieldsChanged)
    Q_PROPERTY(bool confirmationHidden READ confirmationHidden NOTIFY confirmationHiddenChanged)
    // "ru" (the start), "kk" or "en".
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    // The language choices in their order, {value, label} with labels in the active language.
    Q_PROPERTY(QVariantList languages READ languages NOTIFY languagesChanged)
public:
    explicit ClaimViewModel(QObject* parent = nullptr);

    QString initialServer() const { return m_initialServer; }
    void setInitialServer(const QString& v) { setField(m_initialServer, v); }
    QString code() const { return m_code; }
    void setCode(const QString& v) { setField(m_code, v); }
    QString company() const { return m_company; }
    void setCompany(const QString& v) { setField(m_company, v); }
    QString ownerName() const { return m_ownerName; }
    void setOwnerName(const QString& v) { setField(m_ownerName, v); }
    QString ownerEmail() const { return m_ownerEmail; }
    void setOwnerEmail(const QString& v) { setField(m_ownerEmail, v); }
    QString password() const { return m_password; }
    void setPassword(const QString& v) { setField(m_password, v); }
    QString confirmation() const { return m_confirmation; }
    void setConfirmation(const QString& v) { setField(m_confirmation, v); }
    bool confirmationHidden() const { return m_confirmationHidden; }
    QString language() const { return m_language; }
    void setLanguage(const QString& language);
    QVariantList languages() const;

    Q_INVOKABLE void toggleConfirmation();

    QCoro::Task<void> submitNow() override;

Q_SIGNALS:
    void fieldsChanged();
    void confirmationHiddenChanged();
    void languageChanged();
    void languagesChanged();

protected:
    void startFields() override;

private:
    void setField(QString& field, const QString& value);
    bool validate();

    QString m_initialServer;
    QString m_code;
    QString m_company;
    QString m_ownerName;
    QString m_ownerEmail;
    QString m_password;
    QString m_confirmation;
    QString m_language = QStringLiteral("ru");
    bool m_confirmationHidden = true;
};
