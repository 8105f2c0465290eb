#pragma once
// What the items screen decides by rule, kept apart from QML so tests reach it: how a catalogue
// item reads on its card, and the checks of the two price dialogs.
//
//   const ItemTileContent tile = ItemTileContent::of(item, l10n);   // tile.price: "₸5,000", "5 000 ₸"
//   if (const auto key = ItemFormChecks::requiredPrice(text)) show(l10n.text(*key));

#include "features/items/domain/item.h"

#include <QString>
#include <optional>

class AppLocalizations;

struct ItemTileContent {
    QString name;
    QString codeLine;     // "" when the code is empty or repeats the name: no code line then
    QString unitLabel;    // the unit, or the dash when the item has none
    QString description;  // "" hides the line
    bool hasPrice = false;
    QString price;        // whole tenge in the language's currency form, or "Price on request"
    QString priceInput;   // what the set-price field starts with

    static ItemTileContent of(const Item& item, const AppLocalizations& l10n);
};

// Each check gives the key of its message, or nothing when the text passes. Checks run only when a
// form is submitted.
namespace ItemFormChecks {
// Blank (empty once trimmed): "Enter item name".
std::optional<QString> name(const QString& text);
// No unit chosen, or a blank one: "Unit of measure is required".
std::optional<QString> unit(const std::optional<QString>& unit);
// The create dialog's price: blank passes (no price); otherwise a plain decimal with a point, not
// below 0, else "Invalid price amount".
std::optional<QString> optionalPrice(const QString& text);
// The set-price dialog's price: blank gives "Enter price", else as above.
std::optional<QString> requiredPrice(const QString& text);
// The price a text that passed its check stands for; nothing for a blank one. A negative zero
// ("-0") is 0.
std::optional<double> priceOf(const QString& text);
}  // namespace ItemFormChecks

// The set-price field's first text: the price rounded to the whole tenge ("100" for 99.6), or ""
// when the item has none.
QString priceInputOf(const std::optional<double>& price);
