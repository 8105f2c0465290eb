#include "features/production/application/production_providers.h"

#include "core/api/api_providers.h"

const di::Provider<std::shared_ptr<WorkOrderRepository>> workOrderRepositoryProvider(
    QStringLiteral("workOrderRepositoryProvider"),
    [](di::Ref ref) { return std::make_shared<WorkOrderRepository>(ref.watch(frappeClientProvider)); });
