#pragma once
// Services that live for the whole run, whether or not a screen shows them. The root view holds
// the returned subscriptions: listening creates each service at the first build and keeps it.

#include "core/di/container.h"

#include <vector>

// The push registration (and any later run-wide service) is listened to here.
std::vector<di::Subscription> keepRunServicesAlive(di::Container& container);
