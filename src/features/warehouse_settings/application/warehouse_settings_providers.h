#pragma once
// The warehouse administration's providers.

#include "core/di/container.h"
#include "features/warehouse_settings/data/warehouses_repository.h"

#include <QList>

// The company's warehouses. Released once nothing watches it (the warehouses screen is its only
// watcher), so every opening of the screen reads the list anew; every write invalidates it.
extern const di::FutureProvider<QList<WarehouseEntry>> warehousesListProvider;
