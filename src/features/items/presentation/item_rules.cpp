/*
 * Prepares an item's texts for its card and checks what was typed into the forms. The checks
 * return message keys and leave the translation to the caller. priceOf() belongs after a passed
 * check, since it returns nothing for an unreadable text just as for a blank one.
 */
#include "features/items/presentation/item_rules.h"

#include "core/format/formatting.h"
#include "l10n/app_localizations.h"

#include <cmath>

ItemTileContent ItemTileContent::of(const Item& item, const AppLocalizations& l10n)
{
    ItemTileContent c;
    c.name = item.name;
    if (!item.code.isEmpty() && item.code != item.name)
        c.codeLine = item.code;
    c.unitLabel = item.unit.isEmpty() ? l10n.text(QStringLiteral("itemsNoUnit")) : item.unit;
    c.description = item.description;
    c.hasPrice = item.price.has_value();
    c.price = item.price ? formatting::wholeTenge(*item.price, l10n.localeName())
                         : l10n.text(QStringLiteral("itemsPriceOnRequest"));
    c.priceInput = priceInputOf(item.price);
    return c;
}

QString priceInputOf(const std::optional<double>& price)
{
    if (!price)
        return {};
    // Halves round away from zero, so 2.5 becomes "3". The 'f' format keeps a large price free of
    // an exponent: 1500000 is written in full.
    const double whole = std::round(*price);
    // -0.4 rounds to a negative zero, which is written "-0".
    return QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
}

namespace ItemFormChecks {

namespace {
const QString kInvalidPrice = QStringLiteral("itemsInvalidPrice");
}

std::optional<QString> name(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("itemsEnterName");
    return std::nullopt;
}

std::optional<QString> unit(const std::optional<QString>& unit)
{
    if (!unit || unit->trimmed().isEmpty())
        return QStringLiteral("itemsUnitRequired");
    return std::nullopt;
}

std::optional<QString> optionalPrice(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const auto value = json::parsePlainDecimal(text);
    // "-0" passes, because a negative zero is not below 0; priceOf() then turns it into a plain 0.
    if (!value || *value < 0)
        return kInvalidPrice;
    return std::nullopt;
}

std::optional<QString> requiredPrice(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("itemsEnterPrice");
    // The text is not blank at this point, so only the number check of optionalPrice() can still
    // refuse it.
    return optionalPrice(text);
}

std::optional<double> priceOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const auto value = json::parsePlainDecimal(text);
    if (!value)
        return std::nullopt;
    return *value == 0 ? 0.0 : *value;
}

}  // namespace ItemFormChecks
