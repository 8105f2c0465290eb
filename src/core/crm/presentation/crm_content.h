#pragma once
// Small pieces the lead and deal cards, lists and pages share when they turn a record into what QML
// shows.

#include "core/crm/crm_filter.h"
#include "core/crm/crm_status.h"
#include "core/crm/crm_status_label.h"
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QVariant>
#include <QVariantList>
#include <optional>

// The no-matches text of a search (as typed) or a stage, shared by the searched CRM lists; none when
// neither is set.
std::optional<QString> crmNoMatchesMessage(const CrmFilter& filter, const AppLocalizations& l10n);

// The filter sheet's rows for a status catalogue: {value, label}, both the stage name, in order.
QVariantList crmStageOptions(const StatusCatalog& catalog);

namespace crm {

// The text, or an invalid QVariant for none (QML reads it as undefined: the field is left out).
QVariant orAbsent(const std::optional<QString>& text);
// The tone's name ("success" ...), or none without a chip.
QVariant toneName(const CrmStatusLabel& label);
// An {icon, text} item of a card's metadata.
QVariantMap metaItem(int icon, const QString& text);
// "Updated": the date (skeleton yMMMd) and the 24-hour time (skeleton Hm) in the language.
QString updatedText(const QDateTime& when, const QString& language);

}  // namespace crm
