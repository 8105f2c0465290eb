#pragma once
// What the capture statistics show for one answer: the empty state, or the banner (stale captures
// needing attention, or nothing lost), the four figures and the summary sentence. Every number is
// written in plain digits, without a group separator.

#include "features/admin_stats/domain/admin_stats.h"

#include <QString>

class AppLocalizations;

struct AdminStatsContent {
    bool empty = true;        // nothing captured: only the empty state shows
    bool attention = false;   // some captures wait: the attention banner, else the good one
    QString heading;          // the banner's heading
    QString staleMessage;     // attention: the plural message beside the count
    QString goodTitle;        // good: "Zero captures lost over <days> days"
    QString summary;          // the decision summary sentence

    static AdminStatsContent of(const AdminStats& stats, const AppLocalizations& l10n);

    bool operator==(const AdminStatsContent&) const = default;
};

// The grid's rows of tiles for the width it has: one row of four from 600 wide, else two of two.
int adminStatsGridColumns(double width);
