/*
 * Reads the system clock afresh each time the provided function is called.
 */
#include "core/time/clock.h"

constinit const di::Provider<Clock> clockProvider(
    u"clockProvider", [](di::Ref) -> Clock { return [] { return QDateTime::currentDateTime(); }; });
