#pragma once
// The chip of a lead or deal on its card and its detail header: the stage name as the catalogue
// resolves it, coloured by the stage's type.

#include "core/crm/crm_status.h"

#include <QString>
#include <optional>

struct CrmStatusLabel {
    std::optional<QString> label;       // none for an empty stage: no chip
    std::optional<StatusIntent> tone;   // set exactly when there is a label

    bool operator==(const CrmStatusLabel&) const = default;
};

// `catalog` is empty while it loads or after it failed: every stage then shows in the open type's
// tone under its own name.
CrmStatusLabel crmStatusLabel(const QString& status, const StatusCatalog& catalog);
