/*
 * Turns the counters of one answer into the finished texts and flags of the screen. The result
 * depends on nothing but the counters and localizations passed in, so it has to be built again
 * when either changes. The column rule for the tiles stands apart and keeps no state.
 */
#include "features/admin_stats/presentation/admin_stats_content.h"

#include "l10n/app_localizations.h"

AdminStatsContent AdminStatsContent::of(const AdminStats& stats, const AppLocalizations& l10n)
{
    AdminStatsContent c;
    c.empty = stats.isEmpty();
    // One waiting capture is enough: stale 1 picks the attention heading, stale 0 the good one.
    c.attention = stats.stale > 0;
    c.heading = l10n.text(c.attention ? QStringLiteral("adminStatsAttentionHeading") : QStringLiteral("adminStatsGoodHeading"));
    // The count stays a number here, unlike the texts below, because this message is a plural one.
    c.staleMessage = l10n.format(QStringLiteral("adminStatsStaleMessage"), {{QStringLiteral("count"), stats.stale}});
    c.goodTitle = l10n.format(QStringLiteral("adminStatsGoodTitle"), {{QStringLiteral("days"), QString::number(stats.days)}});
    c.summary = l10n.format(QStringLiteral("adminStatsSummary"), {{QStringLiteral("caught"), QString::number(stats.caught)},
                                                                  {QStringLiteral("converted"), QString::number(stats.converted)},
                                                                  {QStringLiteral("stale"), QString::number(stats.stale)}});
    return c;
}

int adminStatsGridColumns(double width)
{
    // The limit itself counts as wide: 600 gives 4 columns, 599.5 gives 2.
    return width >= 600 ? 4 : 2;
}
