#pragma once
// What the materials screen decides by rule, kept apart from QML so tests reach it: the measurement
// texts of a material, its card, the filter chips and what a chip's tap does, and the empty state.
//
//   const MaterialCardContent card = MaterialCardContent::of(item, l10n);
//   for (const ListChip& chip : materialChips(filter, l10n)) ...
//   applyMaterialChip(*container.notifier(materialsFilterProvider), "filter:edge", true);
//
// Measurements are plain numbers with a point in every language ("0.8 мм"); only the unit words
// follow the language.

#include "core/presentation/list_chip.h"
#include "core/presentation/list_empty_state.h"
#include "features/materials/domain/material_item.h"
#include "features/materials/domain/materials_filter.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class AppLocalizations;
class MaterialsFilterNotifier;

namespace materials {

// "18 mm" / "18 мм"; none without a thickness.
std::optional<QString> formattedThickness(const MaterialItem& item, const AppLocalizations& l10n);
// "2750×1830 mm"; none unless both sheet sizes are there.
std::optional<QString> formattedSheetDimensions(const MaterialItem& item, const AppLocalizations& l10n);
// "width 19 mm" / "ширина 19 мм" / "ені 19 мм".
std::optional<QString> formattedEdgeWidth(const MaterialItem& item, const AppLocalizations& l10n);
// "fits 25 mm" / "под 25 мм" / "25 мм үшін".
std::optional<QString> formattedFitsThickness(const MaterialItem& item, const AppLocalizations& l10n);
// The four known families (compared in lower case; "gray" is "grey") in the active language; any
// other family as sent.
std::optional<QString> localizedColorFamily(const MaterialItem& item, const AppLocalizations& l10n);

// The search word the offcuts chip stands for; the chip is on while the query holds it.
inline const QString kOffcutsWord = QStringLiteral("остаток");

}  // namespace materials

struct MaterialMeta {
    int icon = 0;
    QString text;
    bool operator==(const MaterialMeta&) const = default;
};

struct MaterialCardContent {
    QString key;       // "material:<id>"
    QString title;     // the display title
    QString subtitle;  // the manufacturer, "" without one
    QString statusLabel;
    QString statusIntent;  // "warning" for an edge band, "info" for a board
    int leadingIcon = 0;
    // Thickness; for edge bands the fits thickness and the edge width; for boards the sheet size;
    // last the colour family. Each only when its text exists.
    QList<MaterialMeta> meta;

    static MaterialCardContent of(const MaterialItem& item, const AppLocalizations& l10n);
    QVariantMap row() const;
};

// The chips in their order ("filter:all", "filter:board", ..., "filter:color:black"), selected as
// the filter says: "All" while nothing filters; one kind, one thickness, one colour family;
// "Остатки" while the query holds "остаток" (typed by hand too). The thicknesses and the colour
// families each start a group.
QList<ListChip> materialChips(const MaterialsFilter& filter, const AppLocalizations& l10n);

// What a chip's tap does with the new state it asks for: "All" clears everything whatever the
// state; a kind, thickness or colour chip sets its value when on and clears it when off (so the
// chips of a group exclude each other); "Остатки" replaces the query with "остаток" when on and
// clears it when off. An unknown key does nothing.
void applyMaterialChip(MaterialsFilterNotifier& filter, const QString& key, bool on);

// The empty list: "nothing found" with "Clear filter" while anything filters, else the empty
// catalogue.
ListEmptyState materialsEmptyState(const MaterialsFilter& filter, const AppLocalizations& l10n);
