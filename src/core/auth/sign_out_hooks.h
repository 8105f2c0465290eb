#pragma once
// Work that has to be done with a session's own credentials before that session ends: a feature
// registers a hook, and the sign-out runs every hook and waits for them (within a time limit) before
// it withdraws push and tells the server. A sign-out forced by refused credentials runs the hooks
// too, so that they can drop what they were about to send: nothing more is sent after it.
//
//   m_hook = ref.read(signOutHooksProvider)->add([this](SignOutReason why) { return flush(why); });

#include "core/di/container.h"

#include <QtGlobal>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

enum class SignOutReason {
    Requested,            // the user signed out: the session's credentials still work
    CredentialsRefused,   // the server refused the credentials: send nothing more
};

class SignOutHooks : public std::enable_shared_from_this<SignOutHooks> {
public:
    using Hook = std::function<QCoro::Task<void>(SignOutReason)>;

    explicit SignOutHooks(std::chrono::milliseconds timeLimit = std::chrono::seconds(5)) : m_timeLimit(timeLimit) {}

    // Removes its hook when destroyed.
    class Registration {
    public:
        Registration() = default;
        Registration(std::weak_ptr<SignOutHooks> hooks, quint64 id) : m_hooks(std::move(hooks)), m_id(id) {}
        Registration(Registration&& other) noexcept { *this = std::move(other); }
        Registration& operator=(Registration&& other) noexcept;
        ~Registration() { reset(); }
        void reset();

    private:
        std::weak_ptr<SignOutHooks> m_hooks;
        quint64 m_id = 0;
    };

    [[nodiscard]] Registration add(Hook hook);

    // Starts every hook at once and waits until all have finished or the time limit has passed; a
    // hook still running then goes on by itself. Never throws: a failing hook cannot stop a sign-out.
    QCoro::Task<void> runAll(SignOutReason reason);

    std::chrono::milliseconds timeLimit() const { return m_timeLimit; }

private:
    std::chrono::milliseconds m_timeLimit;
    std::map<quint64, Hook> m_hooks;
    quint64 m_nextId = 1;
};

// One list for the whole run; tests put one with a shorter time limit in its place.
extern const di::Provider<std::shared_ptr<SignOutHooks>> signOutHooksProvider;
