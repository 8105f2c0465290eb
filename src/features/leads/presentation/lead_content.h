#pragma once
// What the lead card and the lead detail show of a lead, decided here so that a test reaches it
// without QML. Absent values are left out of the maps (the kit's fields then hide them).

#include "core/crm/crm_status.h"
#include "core/crm/crm_status_label.h"
#include "core/crm/presentation/crm_content.h"
#include "core/presentation/list_empty_state.h"
#include "features/leads/domain/lead.h"
#include "l10n/app_localizations.h"

#include <QVariantMap>

// The chip of a card and of the detail header: "Converted" in the success tone for a converted
// lead, else the stage as the catalogue resolves it (no chip for an empty stage).
CrmStatusLabel leadStatusLabel(const Lead& lead, const StatusCatalog& catalog, const AppLocalizations& l10n);

// One card: name, title (the display name), subtitle (the organization unless it is the title; ""
// otherwise), statusLabel, statusIntent, meta ({icon, text} of the mobile number and the source).
QVariantMap leadCardRow(const Lead& lead, const StatusCatalog& catalog, const AppLocalizations& l10n);

// The detail page: title, subtitle (the job title, else the document name), statusLabel,
// statusIntent, mobileNo, email, stage, stageTappable (not for a converted lead), source,
// organization, industry, territory, website, owner, updated.
QVariantMap leadDetailContent(const Lead& lead, const StatusCatalog& catalog, const AppLocalizations& l10n);

// Whether the lead's stage may change: not once converted (its stage belongs to its deal then).
bool leadStageChangeable(const Lead& lead);

// The empty leads list: always "No leads"; why, and "Clear filter" whenever a stage or a search is set.
ListEmptyState leadsEmptyState(const CrmFilter& filter, const AppLocalizations& l10n);
