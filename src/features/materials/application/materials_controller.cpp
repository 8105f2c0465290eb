/*
 * Keeps the materials filter and pages through the catalogue for it. Each setter publishes a
 * changed copy of the filter; the controller's provider watches the filter's, so a new filter
 * leads to a new controller with its own filter and repository.
 */
#include "features/materials/application/materials_controller.h"

// fetchPage ignores the limit it is handed, which is right only while both sizes agree; changing
// one alone stops the build.
static_assert(MaterialsRepository::pageSize == PagedListController<MaterialItem>::pageSize,
              "a full page of the catalogue must be a full page of the list");

void MaterialsFilterNotifier::setQuery(const QString& text)
{
    const QString trimmed = text.trimmed();
    // " oak " is stored as "oak", while spaces alone clear the query. Clearing has its own flag
    // because a field left out of copyWith keeps its value.
    setState(trimmed.isEmpty() ? state().copyWith({.clearQuery = true}) : state().copyWith({.query = trimmed}));
}

void MaterialsFilterNotifier::setThickness(std::optional<int> thickness)
{
    setState(thickness ? state().copyWith({.thickness = thickness}) : state().copyWith({.clearThickness = true}));
}

void MaterialsFilterNotifier::setColorFamily(const std::optional<QString>& colorFamily)
{
    // None and a blank text both become "" here and clear the field.
    const QString trimmed = colorFamily.value_or(QString()).trimmed();
    setState(trimmed.isEmpty() ? state().copyWith({.clearColorFamily = true})
                               : state().copyWith({.colorFamily = trimmed}));
}

void MaterialsFilterNotifier::setKind(std::optional<MaterialKind> kind)
{
    setState(kind ? state().copyWith({.kind = kind}) : state().copyWith({.clearKind = true}));
}

QCoro::Task<QList<MaterialItem>> MaterialsController::fetchPage(int offset, int limit)
{
    Q_UNUSED(limit);
    // Held by the frame: a filter or session change may replace this controller meanwhile.
    const std::shared_ptr<MaterialsRepository> repository = m_repository;
    const MaterialsFilter filter = m_filter;
    MaterialsPage page = co_await repository->fetchMaterials(filter, offset);
    // The explicit move is needed: co_return moves a whole local by itself, but not a member of
    // one.
    co_return std::move(page.items);
}

// constinit has the provider ready before any dynamic initialiser runs, so static objects
// elsewhere may refer to it.
constinit const di::NotifierProvider<MaterialsFilterNotifier> materialsFilterProvider(
    u"materialsFilterProvider", [](di::Ref) { return std::make_shared<MaterialsFilterNotifier>(); },
    [](MaterialsFilterNotifier&, di::Ref) { return MaterialsFilter(); });

constinit const di::NotifierProvider<MaterialsController> materialsControllerProvider(
    u"materialsControllerProvider",
    [](di::Ref ref) {
        return std::make_shared<MaterialsController>(ref.watch(materialsFilterProvider),
                                                     ref.watch(materialsRepositoryProvider));
    },
    PagedListController<MaterialItem>::start);
