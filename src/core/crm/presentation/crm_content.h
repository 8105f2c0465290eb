#pragma once
// Small pieces the lead and deal cards and pages share when they turn a record into what QML shows.

#include "core/crm/crm_status_label.h"

#include <QDateTime>
#include <QVariant>
#include <optional>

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
