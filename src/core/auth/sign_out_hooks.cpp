/*
 * Keeps the sign-out hooks under numeric ids and runs them side by side when a session ends. The
 * hooks of one run share a counter and a waker: the last to finish fires the waker, which ends the
 * wait in runAll if the time limit has not already done so.
 */
#include "core/auth/sign_out_hooks.h"

#include "core/logging/log_categories.h"

#include <QDebug>
#include <qcoro/qcorosignal.h>

namespace {

struct Pending {
    int remaining = 0;
    di::Waker allDone;
};

// Runs one hook to its end; nobody awaits it, so nothing may escape it.
QCoro::Task<void> runOne(SignOutHooks::Hook hook, SignOutReason reason, std::shared_ptr<Pending> pending)
{
    try {
        co_await hook(reason);
    } catch (const std::exception& e) {
        qCWarning(logAuth).noquote() << "A sign-out hook failed: " + QString::fromUtf8(e.what());
    } catch (...) {
        qCWarning(logAuth) << "A sign-out hook failed";
    }
    if (--pending->remaining == 0)
        Q_EMIT pending->allDone.fired();
}

}  // namespace

SignOutHooks::Registration& SignOutHooks::Registration::operator=(Registration&& other) noexcept
{
    if (this != &other) {
        // Drops the hook held so far, whose id the next lines overwrite.
        reset();
        m_hooks = std::move(other.m_hooks);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void SignOutHooks::Registration::reset()
{
    // The weak pointer lets a registration outlive the list, and id 0 means nothing is registered,
    // so a second reset does nothing.
    if (auto hooks = m_hooks.lock(); hooks && m_id != 0)
        hooks->m_hooks.erase(m_id);
    m_hooks.reset();
    m_id = 0;
}

SignOutHooks::Registration SignOutHooks::add(Hook hook)
{
    const quint64 id = m_nextId++;
    m_hooks.emplace(id, std::move(hook));
    return Registration(weak_from_this(), id);
}

QCoro::Task<void> SignOutHooks::runAll(SignOutReason reason)
{
    // Copied: a hook may unregister itself (or another) while the others run.
    const auto hooks = m_hooks;
    const auto limit = m_timeLimit;
    // Shared, since a hook that outlasts the time limit still counts down after runAll has
    // returned.
    auto pending = std::make_shared<Pending>();
    pending->remaining = int(hooks.size()) + 1;   // held until every hook has started
    for (const auto& [id, hook] : hooks)
        runOne(hook, reason, pending);
    // Two hooks make the count 3. If both finish without suspending, it falls from 1 to 0 here and
    // no signal is left to wait for.
    if (--pending->remaining == 0)
        co_return;
    if (!co_await qCoro(&pending->allDone, &di::Waker::fired, limit))
        qCWarning(logAuth) << "Sign-out went on without waiting for the rest of its work";
}

constinit const di::Provider<std::shared_ptr<SignOutHooks>> signOutHooksProvider(
    u"signOutHooksProvider", [](di::Ref) { return std::make_shared<SignOutHooks>(); });
