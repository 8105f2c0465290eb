#include "core/time/clock.h"

const di::Provider<Clock> clockProvider(QStringLiteral("clockProvider"),
                                        [](di::Ref) -> Clock { return [] { return QDateTime::currentDateTime(); }; });
