#pragma once
// What the deal card and the deal detail show of a deal, decided here so that a test reaches it
// without QML. Absent values are left out of the maps (the kit's fields then hide them).

#include "core/crm/crm_status.h"
#include "core/crm/presentation/crm_content.h"
#include "core/presentation/list_empty_state.h"
#include "features/deals/domain/deal.h"
#include "l10n/app_localizations.h"

#include <QVariantMap>

// One card: name, title (the organization), subtitle (the next step, "" without one), statusLabel
// and statusIntent (the status label rule; "" and null without a stage), meta ({icon, text} of the
// mobile number when there is one).
QVariantMap dealCardRow(const Deal& deal, const StatusCatalog& catalog);

// The detail page: title, subtitle (the document name), statusLabel, statusIntent, mobileNo,
// email, then the fields of the sections: stage, nextStep, expectedClose, probability, value,
// source, territory, owner, lead, updated.
QVariantMap dealDetailContent(const Deal& deal, const StatusCatalog& catalog, const AppLocalizations& l10n);

// "63%" for 62.5: the nearest whole number, halves away from zero; 0 is "0%". A figure beyond
// qint64 (an infinity included) shows its limit.
QString probabilityText(double probability);

// The empty deals list: the ownership explanation when nothing is set, else the no-matches text
// under the kit's own title, with "Clear filter".
ListEmptyState dealsEmptyState(const CrmFilter& filter, const AppLocalizations& l10n);
