/*
 * Follows the session and keeps three display texts of it, and runs the sign-out as a coroutine.
 * Once QML has completed the object, each session value passes through setSession(), which raises
 * one signal for all three texts and only if one differs. signOut() holds m_signingOut for as long
 * as the coroutine runs.
 */
#include "features/profile/presentation/profile_model.h"

#include "core/auth/session_controller.h"
#include "core/di/qml_bridge.h"

#include <QDebug>
#include <QPointer>

namespace {

const QString kNone = QStringLiteral("\u2014");

}  // namespace

void ProfileModel::componentComplete()
{
    di::Container* container = di::containerOf(this);
    if (!container)
        return;
    try {
        m_subscription = container->listen(
            sessionProvider,
            [this](const auto&, const di::AsyncValue<Session>& next) {
                // A state without a value leaves the last shown texts in place.
                if (next.hasValue())
                    setSession(*next.value());
            },
            true);
    } catch (const std::exception& e) {
        qWarning() << "Profile without a session:" << e.what();
    }
}

void ProfileModel::setSession(const Session& session)
{
    const QString server = session.serverUrl.isEmpty() ? kNone : session.serverUrl;
    QString user = kNone;
    QString connection = kNone;
    if (session.credentials) {
        user = session.credentials->user().isEmpty() ? kNone : session.credentials->user();
        connection = session.credentials->isApiKey() ? QStringLiteral("API key") : QStringLiteral("Session");
    }
    if (user == m_user && server == m_server && connection == m_connection)
        return;
    m_user = user;
    m_server = server;
    m_connection = connection;
    Q_EMIT changed();
}

void ProfileModel::signOut()
{
    di::Container* container = di::containerOf(this);
    // The flag turns away a second call while the first is still running.
    if (!container || m_signingOut)
        return;
    m_signingOut = true;
    Q_EMIT signingOutChanged();
    // The lambda captures nothing: parameters are copied into the coroutine's frame, while
    // captures would be gone once signOut() returns. The container is a plain pointer and must
    // outlive the coroutine.
    auto run = [](QPointer<ProfileModel> self, di::Container* container) -> QCoro::Task<void> {
        try {
            auto controller = container->notifier(sessionProvider);
            co_await controller->signOut();
        } catch (const std::exception& e) {
            // The session ends signed out whatever happened; nothing to show here.
            qDebug() << "Sign-out:" << e.what();
        }
        // The model may be destroyed during the wait; QPointer is then null.
        if (self) {
            self->m_signingOut = false;
            Q_EMIT self->signingOutChanged();
        }
    };
    run(QPointer<ProfileModel>(this), container);
}
