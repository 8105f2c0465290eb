/*
 * Loads the company's warehouses through the watched repository, so a new repository means a new
 * read.
 */
#include "features/warehouse_settings/application/warehouse_settings_providers.h"

constinit const di::FutureProvider<QList<WarehouseEntry>> warehousesListProvider(
    u"warehousesListProvider",
    [](di::Ref ref) { return ref.watch(warehousesRepositoryProvider)->fetchWarehouses(); },
    di::Lifetime::AutoDispose);
