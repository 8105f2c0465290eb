#include "core/design/widgets/kit_rules.h"

#include "core/api/strip_html.h"
#include "core/design/app_typography.h"
#include "core/design/icons.h"
#include "core/design/status_colors.h"
#include "core/presentation/async_state.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace kit {

namespace {
std::optional<StatusIntent> intentOf(const QVariant& intent)
{
    if (!intent.isValid() || intent.isNull())
        return std::nullopt;
    return statusIntentFromName(intent.toString());
}
}  // namespace

int initialTabIndex(int initialTab, int tabCount)
{
    if (tabCount <= 0)
        return 0;
    return std::clamp(initialTab, 0, tabCount - 1);
}

bool showsStatusChip(const QString& label, const QVariant& intent)
{
    return !label.isEmpty() && intentOf(intent).has_value();
}

int statusGlyph(const QVariant& intent)
{
    switch (intentOf(intent).value_or(StatusIntent::neutral)) {
    case StatusIntent::success: return Icons::CheckCircle;
    case StatusIntent::warning: return Icons::Schedule;
    case StatusIntent::danger: return Icons::Error;
    case StatusIntent::info: return Icons::Info;
    case StatusIntent::neutral: return Icons::Inventory2;
    }
    return Icons::Inventory2;
}

double kpiTileHeightFor(double textScale)
{
    const TextStyle label = AppTypography::style(QStringLiteral("labelMedium"), false);
    const TextStyle figure = AppTypography::style(QStringLiteral("displaySmall"), false);
    // Line heights are kept in pixels, so a style's line box is its line height scaled.
    const double labelLine = textScale * label.lineHeight;
    const double figureLine = textScale * figure.lineHeight;
    return 32 + std::max(20.0, labelLine) + 8 + figureLine;
}

ErrorContent errorContent(const QString& kind)
{
    if (kind == QLatin1String("network"))
        return {Icons::WifiOff, QStringLiteral("errorViewNetwork")};
    if (kind == QLatin1String("permission"))
        return {Icons::Lock, QStringLiteral("errorViewPermission")};
    if (kind == QLatin1String("notFound"))
        return {Icons::SearchOff, QStringLiteral("errorViewNotFound")};
    return {Icons::Error, QStringLiteral("somethingWentWrong")};
}

QString errorDetail(const QString& kind, const QString& message, const QString& title)
{
    // Only a server failure carries a text meant for the user; any other error's text is the
    // program's, not the person's.
    if (kind.isEmpty() || kind == QLatin1String("other"))
        return {};
    const QString text = plainServerText(message);
    if (text.isEmpty() || text == title)
        return {};
    // The failures' default wording is English; in Kazakh or Russian it would repeat the title.
    static const auto english = lookupAppLocalizations(QStringLiteral("en"));
    if (text == english->text(errorContent(kind).titleKey))
        return {};
    return text;
}

}  // namespace kit

QString KitRules::recordPhase(bool hasValue, bool hasError, bool keepsShownData) const
{
    return AsyncState::decide({.hasValue = hasValue, .hasError = hasError, .keepsShownData = keepsShownData});
}
