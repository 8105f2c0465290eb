#pragma once
// The five branches of the shell, in branch order, and the lookup of a branch by its root path.

#include <QList>
#include <QString>

class AppLocalizations;

struct AppDestination {
    QString path;
    char32_t icon = 0;      // Material Symbols Rounded code point
    QString labelKey;       // localisation key of the label
    QString label(const AppLocalizations& l10n) const;
    bool operator==(const AppDestination&) const = default;
};

const QList<AppDestination>& appDestinations();

// The index of the branch whose root path equals `path` exactly, else -1 (child paths included).
int branchIndexOf(const QString& path);
