#pragma once
// What the profile screen shows of the session (user, server, kind of credentials) and its sign-out.

#include "core/di/container.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

struct Session;

class ProfileModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // "—" where the session has no value.
    Q_PROPERTY(QString user READ user NOTIFY changed)
    Q_PROPERTY(QString server READ server NOTIFY changed)
    // "API key", "Session" or "—": the same in every language.
    Q_PROPERTY(QString connection READ connection NOTIFY changed)
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY signingOutChanged)
public:
    using QObject::QObject;

    QString user() const { return m_user; }
    QString server() const { return m_server; }
    QString connection() const { return m_connection; }
    bool signingOut() const { return m_signingOut; }

    // Signs out whatever the server answers; the router then shows the sign-in page.
    Q_INVOKABLE void signOut();

    void setSession(const Session& session);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void changed();
    void signingOutChanged();

private:
    QString m_user = QStringLiteral("\u2014");
    QString m_server = QStringLiteral("\u2014");
    QString m_connection = QStringLiteral("\u2014");
    bool m_signingOut = false;
    di::Subscription m_subscription;
};
