/*
 * Holds the shell's fixed table of branches and finds a branch by its path; a row's position in
 * the table is its branch index, so reordering rows renumbers the branches.
 */
#include "core/navigation/app_destination.h"

#include "l10n/app_localizations.h"

QString AppDestination::label(const AppLocalizations& l10n) const { return l10n.text(labelKey); }

const QList<AppDestination>& appDestinations()
{
    static const QList<AppDestination> destinations{
        {QStringLiteral("/chat"), 0xE8AF, QStringLiteral("destinationAssistant")},
        {QStringLiteral("/dashboard"), 0xE871, QStringLiteral("destinationHome")},
        {QStringLiteral("/sales"), 0xEBCB, QStringLiteral("destinationSales")},
        {QStringLiteral("/tasks"), 0xE6B1, QStringLiteral("destinationTasks")},
        {QStringLiteral("/profile"), 0xF20B, QStringLiteral("destinationProfile")},
    };
    return destinations;
}

// Compares whole strings, so "/sales" gives 2 while "/sales/" gives -1.
int branchIndexOf(const QString& path)
{
    const auto& all = appDestinations();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].path == path)
            return i;
    }
    return -1;
}
