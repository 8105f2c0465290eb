#pragma once
// A session controller for view and router tests: its restore ends, after a turn of the event loop,
// with the session it was given; nothing reaches a server or the secure storage.

#include "core/auth/session_controller.h"

#include <QTimer>
#include <qcoro/qcorotimer.h>

namespace testing {

class FakeSession : public SessionController {
public:
    explicit FakeSession(Session restored) : m_restored(std::move(restored)) {}
    QCoro::Task<Session> build(di::Ref) override
    {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(10);
        co_await timer;
        co_return m_restored;
    }

private:
    Session m_restored;
};

// The container's session restores as `session`.
inline void restoreSession(di::Container& container, Session session)
{
    container.overrideWith(sessionProvider,
                           [session](di::Ref) { return std::make_shared<FakeSession>(session); });
}

}  // namespace testing
