#include "features/items/application/items_controller.h"

const di::NotifierProvider<ItemsSearchQueryNotifier> itemsSearchQueryProvider(
    QStringLiteral("itemsSearchQueryProvider"), [](di::Ref) { return std::make_shared<ItemsSearchQueryNotifier>(); },
    [](ItemsSearchQueryNotifier&, di::Ref) { return QString(); }, di::Lifetime::AutoDispose);

const di::FutureProvider<QList<Item>> itemsListProvider(
    QStringLiteral("itemsListProvider"),
    [](di::Ref ref) {
        const QString query = ref.watch(itemsSearchQueryProvider);
        const auto repository = ref.watch(itemsRepositoryProvider);
        return repository->list(query.isEmpty() ? std::nullopt : std::optional(query));
    },
    di::Lifetime::AutoDispose);

const di::FutureProvider<QList<UnitOption>> itemsUnitsProvider(
    QStringLiteral("itemsUnitsProvider"),
    [](di::Ref ref) { return ref.watch(itemsRepositoryProvider)->fetchUnits(); }, di::Lifetime::AutoDispose);
