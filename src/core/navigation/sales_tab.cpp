/*
 * Converts sales tabs to query names and back; the reverse lookup compares against the forward
 * function's output, so both directions share one set of names.
 */
#include "core/navigation/sales_tab.h"

QString salesTabName(SalesTab tab)
{
    switch (tab) {
    case SalesTab::deals: return QStringLiteral("deals");
    case SalesTab::leads: return QStringLiteral("leads");
    case SalesTab::customers: return QStringLiteral("customers");
    case SalesTab::quotes: return QStringLiteral("quotes");
    }
    // Reached only by a value outside the enumerators.
    return QStringLiteral("deals");
}

SalesTab salesTabFromName(const std::optional<QString>& name)
{
    if (name) {
        for (SalesTab tab : {SalesTab::deals, SalesTab::leads, SalesTab::customers, SalesTab::quotes}) {
            if (salesTabName(tab) == *name)
                return tab;
        }
    }
    return SalesTab::deals;
}
