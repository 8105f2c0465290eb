#pragma once
// What the profile screen shows of the session (user, server, kind of credentials) and its sign-out.

#include "core/presentation/view_model.h"

struct Session;

class ProfileViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "—" where the session has no value.
    Q_PROPERTY(QString user READ user NOTIFY changed)
    Q_PROPERTY(QString server READ server NOTIFY changed)
    // "API key", "Session" or "—": the same in every language.
    Q_PROPERTY(QString connection READ connection NOTIFY changed)
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY signingOutChanged)
public:
    explicit ProfileViewModel(QObject* parent = nullptr);

    QString user() const { return m_user; }
    QString server() const { return m_server; }
    QString connection() const { return m_connection; }
    bool signingOut() const { return m_signingOut; }

    // Signs out whatever the server answers; the router then shows the sign-in page.
    Q_INVOKABLE void signOut();

    void setSession(const Session& session);

Q_SIGNALS:
    void changed();
    void signingOutChanged();

protected:
    void started() override;

private:
    QString m_user = QStringLiteral("\u2014");
    QString m_server = QStringLiteral("\u2014");
    QString m_connection = QStringLiteral("\u2014");
    bool m_signingOut = false;
};
