/*
 * Turns the current session into three display texts and passes the sign-out request on. started()
 * follows the session provider and hands each value to setSession, which puts a dash in place of
 * what is absent. Sign-out goes to that provider's notifier and does not touch the texts itself.
 */
#include "features/profile/presentation/profile_view_model.h"

#include "core/auth/session_controller.h"

namespace {

const QString kNone = QStringLiteral("\u2014");

}  // namespace

ProfileViewModel::ProfileViewModel(QObject* parent) : ViewModel(logProfile, parent) {}

void ProfileViewModel::started()
{
    follow(sessionProvider, [this](const di::AsyncValue<Session>& next) {
        // A state without a value is skipped, so the texts set last stay.
        if (next.hasValue())
            setSession(*next.value());
    });
}

void ProfileViewModel::setSession(const Session& session)
{
    const QString server = session.serverUrl.isEmpty() ? kNone : session.serverUrl;
    QString user = kNone;
    QString connection = kNone;
    if (session.credentials) {
        user = session.credentials->user().isEmpty() ? kNone : session.credentials->user();
        connection = session.credentials->isApiKey() ? QStringLiteral("API key") : QStringLiteral("Session");
    }
    // Setting an equal session again ends here, without a needless round of property reads.
    if (user == m_user && server == m_server && connection == m_connection)
        return;
    m_user = user;
    m_server = server;
    m_connection = connection;
    Q_EMIT changed();
}

void ProfileViewModel::signOut()
{
    // The session ends signed out whatever happened; a failure has nothing to show here.
    launchAction("Sign-out", m_signingOut, [this] { Q_EMIT signingOutChanged(); },
                 [](di::Container& container) -> QCoro::Task<void> {
                     co_await container.notifier(sessionProvider)->signOut();
                 });
}
