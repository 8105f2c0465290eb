#pragma once
// The replaceable source of "now" (local time) for date rules; tests put a fixed time in its place.

#include "core/di/container.h"

#include <QDateTime>
#include <functional>

using Clock = std::function<QDateTime()>;
extern const di::Provider<Clock> clockProvider;
