/*
 * Sets up the shared CRM list providers for deals.
 */
#include "features/deals/application/deals_controller.h"

const CrmListProviders<Deal, DealRepository> dealProviders(QStringLiteral("deal"), QStringLiteral("CRM Deal Status"));
