#include "core/crm/crm_status_label.h"

// Builds the chip from the catalogue's answer, leaving both fields unset for an empty stage name.
CrmStatusLabel crmStatusLabel(const QString& status, const StatusCatalog& catalog)
{
    const CrmStatus resolved = catalog.resolve(status);
    if (resolved.name.isEmpty())
        return {};
    return {resolved.name, resolved.type.tone()};
}
