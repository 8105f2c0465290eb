#include "features/warehouse_settings/application/warehouse_settings_providers.h"

const di::FutureProvider<QList<WarehouseEntry>> warehousesListProvider(
    QStringLiteral("warehousesListProvider"),
    [](di::Ref ref) { return ref.watch(warehousesRepositoryProvider)->fetchWarehouses(); },
    di::Lifetime::AutoDispose);
