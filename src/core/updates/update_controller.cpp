/*
 * Registers the controller and takes its initial state from build, an empty UpdateState.
 */
#include "core/updates/update_controller.h"

constinit const di::NotifierProvider<UpdateController> updateControllerProvider(
    u"updateControllerProvider", [](di::Ref) { return std::make_shared<UpdateController>(); },
    [](UpdateController& controller, di::Ref) { return controller.build(); });
