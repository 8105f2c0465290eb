/*
 * Loads the dashboard summary on build and again on request. A refresh reports its outcome through
 * the state instead of throwing, carrying the current figures along while loading and after a
 * failure.
 */
#include "features/dashboard/application/dashboard_controller.h"

QCoro::Task<DashboardSummary> DashboardController::build(di::Ref ref)
{
    return ref.watch(dashboardRepositoryProvider)->fetch();
}

QCoro::Task<void> DashboardController::refresh()
{
    // Held so that a controller replaced by a rebuild meanwhile finishes this read harmlessly: its
    // state no longer reaches the provider.
    const auto keep = shared_from_this();
    const quint64 generation = ++m_refreshes;
    setState(di::AsyncValue<DashboardSummary>::loading(current()));
    std::optional<DashboardSummary> summary;
    std::exception_ptr error;
    try {
        summary.emplace(co_await ref().watch(dashboardRepositoryProvider)->fetch());
    } catch (...) {
        error = std::current_exception();
    }
    // When two refreshes overlap, the first holds 1 and the second raises m_refreshes to 2. The
    // first then ends here, whether it succeeded or failed and whichever answer came first.
    if (generation != m_refreshes)
        co_return;
    if (error)
        setState(di::AsyncValue<DashboardSummary>::error(error, current()));
    else
        setState(di::AsyncValue<DashboardSummary>::data(std::move(*summary)));
}

constinit const di::AsyncNotifierProvider<DashboardController> dashboardControllerProvider(
    u"dashboardControllerProvider", [](di::Ref) { return std::make_shared<DashboardController>(); });
