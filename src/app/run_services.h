#pragma once
// Services that live for the whole run, whether or not a screen shows them. The root view holds
// the returned subscriptions: listening creates each service at the first build and keeps it.

#include "core/di/container.h"

#include <vector>

// Holds none yet: the push registration is read by start-up before the root view loads, and its
// provider lives as long as the container.
std::vector<di::Subscription> keepRunServicesAlive(di::Container& container);
