#include "core/updates/update_controller.h"

const di::NotifierProvider<UpdateController> updateControllerProvider(
    QStringLiteral("updateControllerProvider"), [](di::Ref) { return std::make_shared<UpdateController>(); },
    [](UpdateController& controller, di::Ref) { return controller.build(); });
