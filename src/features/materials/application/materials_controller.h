#pragma once
// The materials screen's state in the container: the filter and the paged list read for it. Both
// live as long as the container, so leaving the screen and opening it again shows the same filter
// and the rows already loaded, without a request.
//
//   container.notifier(materialsFilterProvider)->setKind(MaterialKind::Edge);   // the list starts again
//   container.listen(materialsControllerProvider, ...);                         // PagedList<MaterialItem>

#include "core/di/container.h"
#include "core/pagination/paged_list_controller.h"
#include "features/materials/data/materials_repository.h"
#include "features/materials/domain/materials_filter.h"

#include <memory>
#include <optional>

class MaterialsFilterNotifier : public di::Notifier<MaterialsFilter> {
public:
    // Trimmed; an empty result clears the query.
    void setQuery(const QString& text);
    void setThickness(std::optional<int> thickness);
    // Trimmed; none or an empty result clears the colour family.
    void setColorFamily(const std::optional<QString>& colorFamily);
    void setKind(std::optional<MaterialKind> kind);
    void clear() { setState(MaterialsFilter()); }
};

// The catalogue for one filter, twenty rows a page; a filter or session change makes a new one,
// which reads again from offset 0.
class MaterialsController : public PagedListController<MaterialItem> {
public:
    MaterialsController(MaterialsFilter filter, std::shared_ptr<MaterialsRepository> repository)
        : m_filter(std::move(filter)), m_repository(std::move(repository)) {}

protected:
    // The repository always asks for its own page size, which is the list's.
    QCoro::Task<QList<MaterialItem>> fetchPage(int offset, int limit) override;

private:
    MaterialsFilter m_filter;
    std::shared_ptr<MaterialsRepository> m_repository;
};

// Both live for the whole run.
extern const di::NotifierProvider<MaterialsFilterNotifier> materialsFilterProvider;
extern const di::NotifierProvider<MaterialsController> materialsControllerProvider;
