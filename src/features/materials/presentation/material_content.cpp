/*
 * Turns materials and the current filter into what the screen shows, and chip taps back into
 * filter changes. MaterialCardContent::of gathers the formatted texts of an item, and row()
 * flattens the card into a map. materialChips and applyMaterialChip are two halves of one
 * contract: the first builds the chip keys, the second parses them, and both draw on the same
 * thickness and colour tables. A key format or an offered value therefore has to stay in step
 * across both.
 */
#include "features/materials/presentation/material_content.h"

#include "core/design/icons.h"
#include "core/design/status_colors.h"
#include "features/materials/application/materials_controller.h"
#include "l10n/app_localizations.h"

#include <QVariantList>

namespace {

// Fills the "n" placeholder of the localized text under the given key. The number goes through
// numberText, so 18.0 appears as "18" and 0.8 as "0.8".
QString mm(const AppLocalizations& l10n, const char* key, double value)
{
    return l10n.format(QString::fromLatin1(key), {{QStringLiteral("n"), materials::numberText(value)}});
}

// The thicknesses and the colour families the chips offer.
constexpr int kThicknesses[] = {16, 18};
// Each name must be one that colorKey knows, since the chip's label is looked up through it. The
// same spelling is written to the filter and compared with it exactly.
const char* const kColorFamilies[] = {"white", "wood", "grey", "black"};

// Maps a family name to its text key. The comparison is case-sensitive, so callers pass lower
// case; an empty result means the family is unknown and has no translation.
QString colorKey(const QString& family)
{
    if (family == QLatin1String("white"))
        return QStringLiteral("materialsColorWhite");
    if (family == QLatin1String("wood"))
        return QStringLiteral("materialsColorWood");
    if (family == QLatin1String("grey") || family == QLatin1String("gray"))
        return QStringLiteral("materialsColorGrey");
    if (family == QLatin1String("black"))
        return QStringLiteral("materialsColorBlack");
    return QString();
}

}  // namespace

namespace materials {

std::optional<QString> formattedThickness(const MaterialItem& item, const AppLocalizations& l10n)
{
    if (!item.thicknessMm)
        return std::nullopt;
    return mm(l10n, "materialsMillimetres", *item.thicknessMm);
}

std::optional<QString> formattedSheetDimensions(const MaterialItem& item, const AppLocalizations& l10n)
{
    // One size alone gives no text, so a row holding only a width of 2750 shows no sheet size at
    // all.
    if (!item.sheetWidthMm || !item.sheetHeightMm)
        return std::nullopt;
    return l10n.format(QStringLiteral("materialsSheetSize"), {{QStringLiteral("w"), QString::number(*item.sheetWidthMm)},
                                                              {QStringLiteral("h"), QString::number(*item.sheetHeightMm)}});
}

std::optional<QString> formattedEdgeWidth(const MaterialItem& item, const AppLocalizations& l10n)
{
    if (!item.edgeWidthMm)
        return std::nullopt;
    return mm(l10n, "materialsEdgeWidth", *item.edgeWidthMm);
}

std::optional<QString> formattedFitsThickness(const MaterialItem& item, const AppLocalizations& l10n)
{
    if (!item.fitsThicknessMm)
        return std::nullopt;
    return mm(l10n, "materialsFitsThickness", *item.fitsThicknessMm);
}

std::optional<QString> localizedColorFamily(const MaterialItem& item, const AppLocalizations& l10n)
{
    if (!item.colorFamily)
        return std::nullopt;
    // Lower case serves only the lookup: "White" finds the white text, while an unknown "Beige"
    // comes back with its capital as it was sent.
    const QString key = colorKey(item.colorFamily->toLower());
    return key.isEmpty() ? *item.colorFamily : l10n.text(key);
}

}  // namespace materials

MaterialCardContent MaterialCardContent::of(const MaterialItem& item, const AppLocalizations& l10n)
{
    MaterialCardContent out;
    out.key = QStringLiteral("material:") + item.id;
    out.title = item.displayTitle();
    out.subtitle = item.manufacturer.value_or(QString());
    out.statusLabel = l10n.text(item.isEdge() ? QStringLiteral("materialsKindEdge") : QStringLiteral("materialsKindBoard"));
    out.statusIntent = statusIntentName(item.isEdge() ? StatusIntent::warning : StatusIntent::info);
    out.leadingIcon = item.isEdge() ? int(Icons::BorderStyle) : int(Icons::Layers);
    // Skips a missing text, so the card gets no icon with nothing beside it. The order of the
    // calls below is the order of the entries on the card.
    const auto add = [&out](int icon, const std::optional<QString>& text) {
        if (text)
            out.meta.append(MaterialMeta{icon, *text});
    };
    add(int(Icons::Straighten), materials::formattedThickness(item, l10n));
    // The kind picks the measurements, whatever else the row carries. An edge band with thickness
    // 0.8, fits 25 and width 19 lists them in that order; a board lists its thickness and then its
    // sheet size, and its edge fields are ignored.
    if (item.isEdge()) {
        add(int(Icons::Link), materials::formattedFitsThickness(item, l10n));
        add(int(Icons::Straighten), materials::formattedEdgeWidth(item, l10n));
    } else {
        add(int(Icons::AspectRatio), materials::formattedSheetDimensions(item, l10n));
    }
    add(int(Icons::Palette), materials::localizedColorFamily(item, l10n));
    return out;
}

// The map's keys must match the role names that MaterialsViewModel hands to ListViewModel in its
// constructor; rename one only together with the other. Each meta entry becomes a nested map of
// icon and text.
QVariantMap MaterialCardContent::row() const
{
    QVariantList metaRows;
    for (const MaterialMeta& m : meta)
        metaRows.append(QVariantMap{{QStringLiteral("icon"), m.icon}, {QStringLiteral("text"), m.text}});
    return QVariantMap{{QStringLiteral("key"), key},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("subtitle"), subtitle},
                       {QStringLiteral("statusLabel"), statusLabel},
                       {QStringLiteral("statusIntent"), statusIntent},
                       {QStringLiteral("leadingIcon"), leadingIcon},
                       {QStringLiteral("meta"), metaRows}};
}

// Builds the chips afresh from the filter, keeping no selection of its own. The kind, thickness
// and colour fields are optionals compared with a plain value, and an empty optional equals none
// of them, so an unset field leaves its whole group unselected.
QList<ListChip> materialChips(const MaterialsFilter& filter, const AppLocalizations& l10n)
{
    QList<ListChip> out;
    out.append({.key = QStringLiteral("filter:all"), .label = l10n.text(QStringLiteral("materialsAll")),
                .selected = !filter.isFiltered()});
    out.append({.key = QStringLiteral("filter:board"), .label = l10n.text(QStringLiteral("materialsBoards")),
                .icon = int(Icons::Layers), .selected = filter.kind == MaterialKind::Board});
    out.append({.key = QStringLiteral("filter:edge"), .label = l10n.text(QStringLiteral("materialsEdges")),
                .icon = int(Icons::BorderStyle), .selected = filter.kind == MaterialKind::Edge});
    out.append({.key = QStringLiteral("filter:offcuts"), .label = l10n.text(QStringLiteral("materialsOffcuts")),
                .icon = int(Icons::Straighten),
                .selected = filter.query && filter.query->contains(materials::kOffcutsWord)});
    // Marks only the first chip of a group: 16 gets groupStart true and 18 false. The flag is
    // raised again before the colours so that they open a group of their own.
    bool first = true;
    for (const int thickness : kThicknesses) {
        out.append({.key = QStringLiteral("filter:thickness:%1").arg(thickness),
                    .label = l10n.format(QStringLiteral("materialsMillimetres"),
                                         {{QStringLiteral("n"), QString::number(thickness)}}),
                    .selected = filter.thickness == thickness,
                    .groupStart = first});
        first = false;
    }
    first = true;
    for (const char* family : kColorFamilies) {
        const QString name = QString::fromLatin1(family);
        out.append({.key = QStringLiteral("filter:color:") + name, .label = l10n.text(colorKey(name)),
                    .selected = filter.colorFamily == name, .groupStart = first});
        first = false;
    }
    return out;
}

// Reads the action out of the chip key, trying whole keys first and then the two prefixes whose
// rest is a value. "filter:thickness:18" with on set writes thickness 18, and with on unset writes
// none. The change goes only to the notifier; the chips follow when the filter is next read.
void applyMaterialChip(MaterialsFilterNotifier& filter, const QString& key, bool on)
{
    if (key == QLatin1String("filter:all")) {
        filter.clear();
    } else if (key == QLatin1String("filter:board") || key == QLatin1String("filter:edge")) {
        const MaterialKind kind = key == QLatin1String("filter:edge") ? MaterialKind::Edge : MaterialKind::Board;
        // Off writes none without looking at which kind is set at that moment.
        filter.setKind(on ? std::optional(kind) : std::nullopt);
    } else if (key == QLatin1String("filter:offcuts")) {
        // Through the search text: it replaces whatever was typed, and turning it off clears the query.
        filter.setQuery(on ? materials::kOffcutsWord : QString());
    } else if (key.startsWith(QLatin1String("filter:thickness:"))) {
        bool ok = false;
        const int thickness = key.mid(int(qstrlen("filter:thickness:"))).toInt(&ok);
        // Only an offered thickness reaches the filter. "filter:thickness:20" parses well but
        // matches no entry, and a rest that is no number leaves ok false, so neither changes
        // anything.
        for (const int offered : kThicknesses)
            if (ok && thickness == offered)
                filter.setThickness(on ? std::optional(thickness) : std::nullopt);
    } else if (key.startsWith(QLatin1String("filter:color:"))) {
        const QString family = key.mid(int(qstrlen("filter:color:")));
        // The match is exact, so "filter:color:gray" is ignored here although colorKey accepts
        // that spelling for display.
        for (const char* offered : kColorFamilies)
            if (family == QLatin1String(offered))
                filter.setColorFamily(on ? std::optional(family) : std::nullopt);
    }
}

ListEmptyState materialsEmptyState(const MaterialsFilter& filter, const AppLocalizations& l10n)
{
    // Decides both texts and the flag together, so they cannot disagree. A query of spaces alone
    // does not count as a filter and gives the empty catalogue's words.
    const bool filtered = filter.isFiltered();
    return ListEmptyState{
        l10n.text(filtered ? QStringLiteral("materialsNothingFound") : QStringLiteral("materialsEmptyTitle")),
        l10n.text(filtered ? QStringLiteral("materialsNothingFoundMessage") : QStringLiteral("materialsEmptyMessage")),
        filtered};
}
