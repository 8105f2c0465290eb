/*
 * Ties a view model to its container and runs its work so that exceptions end in the log. attach
 * stores the container and then calls started once. Synchronous work passes through act and
 * guarded; coroutines pass through launch, and the action launchers add busy state on top of
 * launchThen, which reports back only to a view model that still exists.
 */
#include "core/presentation/view_model.h"

#include "core/api/frappe_exception.h"

ViewModel::ViewModel(LogCategory category, QObject* parent) : QObject(parent), m_category(category) {}

ViewModel::~ViewModel() = default;

void ViewModel::componentComplete()
{
    attach(di::containerOf(this));
}

void ViewModel::attach(di::Container* container)
{
    if (m_attached)
        return;
    // Set before started runs, so a nested or later attach returns early; when a test attaches
    // first, componentComplete changes nothing.
    m_attached = true;
    m_container = container;
    guarded("Not started", [this] { started(); });
}

bool ViewModel::guarded(const char* what, const std::function<void()>& action) const
{
    try {
        action();
        return true;
    } catch (...) {
        logFailure(m_category, what, std::current_exception(), QtWarningMsg);
        return false;
    }
}

bool ViewModel::act(const char* what, const std::function<void(di::Container&)>& action)
{
    di::Container* container = m_container;
    if (!container)
        return false;
    return guarded(what, [&] { action(*container); });
}

void ViewModel::launch(const char* what, std::function<QCoro::Task<void>(di::Container&)> work)
{
    QPointer<di::Container> container = m_container;
    if (!container)
        return;
    startDetached(m_category, what, [container, work = std::move(work)]() -> QCoro::Task<void> {
        // Made at once: startDetached calls this before returning, while the container is alive.
        return work(*container);
    });
}

bool ViewModel::launchThen(const char* what, Work work, std::function<void(const std::exception_ptr&)> ended)
{
    if (!m_container)
        return false;
    // The view model may be destroyed while the work is awaited, so the coroutine holds a guarded
    // pointer and its own copy of the category. Only the pointer `what` is copied, so its text
    // must outlive the work, as a string literal does.
    launch(what, [self = QPointer<ViewModel>(this), category = m_category, what, work = std::move(work),
                  ended = std::move(ended)](di::Container& container) -> QCoro::Task<void> {
        std::exception_ptr failure;
        try {
            co_await work(container);
        } catch (...) {
            failure = std::current_exception();
        }
        // Logged before the check on self, so a failure is recorded even after the screen has
        // closed.
        if (failure)
            logFailure(category, what, failure);
        // What `ended` touches are members: they are there as long as the view model is.
        if (self)
            ended(failure);
    });
    return true;
}

bool ViewModel::launchAction(const char* what, bool& busy, QString& error, std::function<void()> changed, Work work,
                             Describe describe, std::function<void()> then)
{
    if (busy || !m_container)
        return false;
    // The work starts inside launchThen and may end before it returns; setting busy afterwards
    // could leave it true for good.
    busy = true;
    error.clear();
    changed();
    // busy and error are captured by reference, which holds only because they are members and this
    // callback is skipped once the view model is gone.
    return launchThen(what, std::move(work),
                      [&busy, &error, changed, describe = std::move(describe),
                       then = std::move(then)](const std::exception_ptr& failure) {
                          busy = false;
                          if (failure)
                              error = describe ? describe(failure) : errorText(failure);
                          changed();
                          // Runs after busy is cleared, so `then` can start another action on the
                          // same flag.
                          if (!failure && then)
                              then();
                      });
}

bool ViewModel::launchAction(const char* what, bool& busy, std::function<void()> changed, Work work)
{
    if (busy || !m_container)
        return false;
    busy = true;
    changed();
    return launchThen(what, std::move(work), [&busy, changed](const std::exception_ptr&) {
        busy = false;
        changed();
    });
}

bool ViewModel::launchKeyedAction(const char* what, QSet<QString>& busy, const QString& key,
                                  std::function<void()> changed, Work work, std::function<void()> then)
{
    // While "a" runs, a second press on "a" is refused but "b" still starts.
    if (busy.contains(key) || !m_container)
        return false;
    busy.insert(key);
    changed();
    return launchThen(what, std::move(work), [&busy, key, changed, then = std::move(then)](const std::exception_ptr& failure) {
        // If the key was already taken out of the set meanwhile, there is no change to announce;
        // `then` still runs after a success.
        if (busy.remove(key))
            changed();
        if (!failure && then)
            then();
    });
}
