/*
 * Ties the search text to the catalogue read. The list provider watches both the text and the
 * repository, so a change of either runs the read again, while the units depend on the repository
 * alone and are untouched by typing.
 */
#include "features/items/application/items_controller.h"

constinit const di::NotifierProvider<ItemsSearchQueryNotifier> itemsSearchQueryProvider(
    u"itemsSearchQueryProvider", [](di::Ref) { return std::make_shared<ItemsSearchQueryNotifier>(); },
    [](ItemsSearchQueryNotifier&, di::Ref) { return QString(); }, di::Lifetime::AutoDispose);

constinit const di::FutureProvider<QList<Item>> itemsListProvider(
    u"itemsListProvider",
    [](di::Ref ref) {
        const QString query = ref.watch(itemsSearchQueryProvider);
        const auto repository = ref.watch(itemsRepositoryProvider);
        // An empty text becomes nullopt here.
        return repository->list(query.isEmpty() ? std::nullopt : std::optional(query));
    },
    di::Lifetime::AutoDispose);

constinit const di::FutureProvider<QList<UnitOption>> itemsUnitsProvider(
    u"itemsUnitsProvider",
    [](di::Ref ref) { return ref.watch(itemsRepositoryProvider)->fetchUnits(); }, di::Lifetime::AutoDispose);
