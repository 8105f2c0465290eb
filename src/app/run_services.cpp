/*
 * Returns an empty list, so nothing is listened to here.
 */
#include "app/run_services.h"

std::vector<di::Subscription> keepRunServicesAlive(di::Container&)
{
    std::vector<di::Subscription> services;
    return services;
}
