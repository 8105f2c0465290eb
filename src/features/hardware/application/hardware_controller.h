#pragma once
// The hardware screen's state, kept for the container's life so that leaving and reopening the
// screen shows the same filter and rows: the repository, the filter and the paged list, which
// starts again from its first page whenever the filter or the repository changes.
//
//   container.notifier(hardwareFilterProvider)->setHardwareType(HardwareType::hinge);
//   container.listen(hardwareControllerProvider, ...);   // AsyncValue<PagedList<HardwareItem>>

#include "core/di/container.h"
#include "core/pagination/paged_list_controller.h"
#include "features/hardware/data/hardware_repository.h"
#include "features/hardware/domain/hardware_item.h"

#include <memory>
#include <optional>

class HardwareFilterNotifier : public di::Notifier<HardwareFilter> {
public:
    // Trimmed; an empty result clears the query.
    void setQuery(const QString& text);
    // An overlay belongs to hinges only: any other type, or none, drops it; hinges keep it.
    void setHardwareType(std::optional<HardwareType> type);
    void setOverlay(std::optional<HingeOverlay> overlay);
    void clear() { setState(HardwareFilter{}); }
};

class HardwareController : public PagedListController<HardwareItem> {
public:
    HardwareController(HardwareFilter filter, std::shared_ptr<HardwareRepository> repository)
        : m_filter(std::move(filter)), m_repository(std::move(repository)) {}

protected:
    // The repository always asks for its own page of 20, which is this list's page size. The
    // overlay goes only with hinges.
    QCoro::Task<QList<HardwareItem>> fetchPage(int offset, int limit) override;

private:
    HardwareFilter m_filter;
    std::shared_ptr<HardwareRepository> m_repository;
};

// Rebuilt with the client (sign-in, sign-out, another server).
extern const di::Provider<std::shared_ptr<HardwareRepository>> hardwareRepositoryProvider;
extern const di::NotifierProvider<HardwareFilterNotifier> hardwareFilterProvider;
extern const di::NotifierProvider<HardwareController> hardwareControllerProvider;
