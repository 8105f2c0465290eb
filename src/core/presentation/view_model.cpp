#include "core/presentation/view_model.h"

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

void ViewModel::launchAction(const char* what, bool& busy, QString& error, std::function<void()> changed,
                             std::function<QCoro::Task<void>(di::Container&)> work,
                             std::function<QString(const std::exception_ptr&)> describe)
{
    busy = true;
    error.clear();
    changed();
    launch(what, [self = QPointer<ViewModel>(this), &busy, &error, changed, work = std::move(work),
                  describe = std::move(describe)](di::Container& container) -> QCoro::Task<void> {
        std::exception_ptr failure;
        try {
            co_await work(container);
        } catch (...) {
            failure = std::current_exception();
        }
        // `busy` and `error` are members: they are there as long as the view model is.
        if (!self)
            co_return;
        busy = false;
        if (failure)
            error = describe(failure);
        changed();
    });
}
