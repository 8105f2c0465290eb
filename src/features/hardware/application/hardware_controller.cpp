/*
 * Joins the hardware filter to a paged list. Each setter copies the current filter, changes the
 * copy and publishes it whole. The list's provider watches the filter and the repository and hands
 * both to a new controller, so a page is read with the filter its controller was made with, not
 * with the latest one.
 */
#include "features/hardware/application/hardware_controller.h"

#include "core/api/api_providers.h"

void HardwareFilterNotifier::setQuery(const QString& text)
{
    HardwareFilter next = state();
    const QString trimmed = text.trimmed();
    // A blank text must become no query rather than an empty one: "  " gives none, " soft " gives
    // "soft".
    next.query = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    setState(std::move(next));
}

void HardwareFilterNotifier::setHardwareType(std::optional<HardwareType> type)
{
    HardwareFilter next = state();
    next.hardwareType = type;
    // An empty optional also compares unequal to hinge, so clearing the type drops the overlay
    // too. Type and overlay change in one published state, so watchers do not see the new type
    // with the old overlay.
    if (type != HardwareType::hinge)
        next.overlay.reset();
    setState(std::move(next));
}

void HardwareFilterNotifier::setOverlay(std::optional<HingeOverlay> overlay)
{
    HardwareFilter next = state();
    next.overlay = overlay;
    setState(std::move(next));
}

QCoro::Task<QList<HardwareItem>> HardwareController::fetchPage(int offset, int limit)
{
    Q_UNUSED(limit);
    // Held by the frame: a filter or session change may replace this controller's copies meanwhile.
    const std::shared_ptr<HardwareRepository> repository = m_repository;
    const HardwareFilter filter = m_filter;
    std::optional<QString> type;
    if (filter.hardwareType)
        type = hardware::wire(*filter.hardwareType);
    // An overlay narrows hinges only; the filter drops it with any other type, and it is never
    // sent without hinges even if something set it alone.
    std::optional<QString> overlay;
    if (filter.overlay && filter.hardwareType == HardwareType::hinge)
        overlay = hardware::wire(*filter.overlay);
    const HardwarePage page = co_await repository->fetchHardware(type, offset, overlay, filter.query);
    co_return page.items;
}

constinit const di::Provider<std::shared_ptr<HardwareRepository>> hardwareRepositoryProvider(
    u"hardwareRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<HardwareRepository>(ref.watch(frappeClientProvider)); });

// The filter starts empty and watches nothing, so a new client rebuilds the repository and the
// list but leaves the chosen filter standing.
constinit const di::NotifierProvider<HardwareFilterNotifier> hardwareFilterProvider(
    u"hardwareFilterProvider", [](di::Ref) { return std::make_shared<HardwareFilterNotifier>(); },
    [](HardwareFilterNotifier&, di::Ref) { return HardwareFilter{}; });

constinit const di::NotifierProvider<HardwareController> hardwareControllerProvider(
    u"hardwareControllerProvider",
    [](di::Ref ref) {
        return std::make_shared<HardwareController>(ref.watch(hardwareFilterProvider),
                                                    ref.watch(hardwareRepositoryProvider));
    },
    PagedListController<HardwareItem>::start);
