#include "features/warehouse/application/warehouse_providers.h"

#include "core/api/api_providers.h"

const di::Provider<std::shared_ptr<StockRepository>> stockRepositoryProvider(
    QStringLiteral("stockRepositoryProvider"),
    [](di::Ref ref) { return std::make_shared<StockRepository>(ref.watch(frappeClientProvider)); });
