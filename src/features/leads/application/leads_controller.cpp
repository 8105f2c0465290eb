/*
 * Builds the leads feature's providers from the shared CRM list template.
 */
#include "features/leads/application/leads_controller.h"

const CrmListProviders<Lead, LeadRepository> leadProviders(QStringLiteral("lead"), QStringLiteral("CRM Lead Status"));
