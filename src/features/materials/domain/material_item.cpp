/*
 * Turns a catalogue row into a MaterialItem and back, and holds the number rules both directions
 * share. fromJson reads each field through the json helpers, sending the sheet sizes through
 * integerOf and the kind through kindFromString. toJson writes the same key names, with kindName
 * giving the kind's text. numberText is the display side: it words a measurement without a
 * needless fraction.
 */
#include "features/materials/domain/material_item.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

// Beyond this a rounded real no longer fits a 64-bit integer.
constexpr double kIntegerLimit = 9.2e18;

}  // namespace

namespace materials {

MaterialKind kindFromString(const std::optional<QString>& text)
{
    return text && *text == QLatin1String("edge") ? MaterialKind::Edge : MaterialKind::Board;
}

QString kindName(MaterialKind kind)
{
    return kind == MaterialKind::Edge ? QStringLiteral("edge") : QStringLiteral("board");
}

QString numberText(double value)
{
    // The checks run before the cast because converting a non-finite or too large double to qint64
    // is undefined. So 18.0 passes all three and gives "18", while 0.45 fails the floor test and
    // 1e19 fails the limit, and both go to realText.
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < kIntegerLimit)
        return QString::number(static_cast<qint64>(value));
    return json::realText(value);
}

std::optional<qint64> integerOf(const Json* value)
{
    if (!value)
        return std::nullopt;
    // An unsigned value above the signed maximum would not survive get<qint64>, so it becomes none
    // instead of a wrapped negative number.
    if (value->is_number_integer())
        return value->is_number_unsigned() && value->get<quint64>() > quint64(std::numeric_limits<qint64>::max())
                   ? std::nullopt
                   : std::optional(value->get<qint64>());
    if (value->is_number()) {
        // std::round rounds halves away from zero.
        const double rounded = std::round(value->get<double>());
        // The limit lies a little under 2^63 (about 9.22e18), so whatever passes fits the cast.
        // For example 2750.5 rounds to 2751 and is returned, while 1e19 gives none.
        if (!std::isfinite(rounded) || std::fabs(rounded) >= kIntegerLimit)
            return std::nullopt;
        return static_cast<qint64>(rounded);
    }
    if (!value->is_string())
        return std::nullopt;
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = QString::fromStdString(value->get<std::string>()).trimmed();
    // Keeps out empty text, fractions and units: " 300 " is trimmed and passes, "300.0" does not.
    if (!whole.match(trimmed).hasMatch())
        return std::nullopt;
    // The pattern sets no length, so a text of thirty digits matches it; toLongLong then reports
    // the overflow through ok and the result is none.
    bool ok = false;
    const qint64 n = trimmed.toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

}  // namespace materials

QString MaterialItem::displayTitle() const
{
    if (decorCode)
        return *decorCode + QStringLiteral(" \u00B7 ") + name;
    return name;
}

MaterialItem MaterialItem::fromJson(const Json& row)
{
    MaterialItem item;
    // The first key present decides, also when its text is blank: that is what the server holds.
    item.id = json::firstText(row, {"id", "name"}, json::asWritten).value_or(QString()).trimmed();
    // Needs item.id already read and trimmed, as it is the fallback: a row with only "id": "B1" is
    // also named "B1".
    item.name = json::firstText(row, {"name", "material_name"}, json::asWritten).value_or(item.id).trimmed();
    item.kind = materials::kindFromString(json::text(row, "kind", json::asWritten));
    item.manufacturer = json::text(row, "manufacturer");
    item.decorCode = json::text(row, "decor_code");
    item.thicknessMm = json::number(row, "thickness_mm", json::NumberText::plain);
    item.sheetWidthMm = materials::integerOf(json::present(row, "sheet_width_mm"));
    item.sheetHeightMm = materials::integerOf(json::present(row, "sheet_height_mm"));
    item.edgeWidthMm = json::number(row, "edge_width_mm", json::NumberText::plain);
    item.fitsThicknessMm = json::number(row, "fits_thickness_mm", json::NumberText::plain);
    item.colorFamily = json::text(row, "color_family");
    item.active = json::isActive(row, "active");
    return item;
}

Json MaterialItem::toJson() const
{
    // Members that are none leave their key out instead of writing null, so a reader sees them as
    // absent.
    Json out = Json::object();
    out["id"] = id.toStdString();
    out["name"] = name.toStdString();
    out["kind"] = materials::kindName(kind).toStdString();
    if (manufacturer)
        out["manufacturer"] = manufacturer->toStdString();
    if (decorCode)
        out["decor_code"] = decorCode->toStdString();
    if (thicknessMm)
        out["thickness_mm"] = *thicknessMm;
    if (sheetWidthMm)
        out["sheet_width_mm"] = *sheetWidthMm;
    if (sheetHeightMm)
        out["sheet_height_mm"] = *sheetHeightMm;
    if (edgeWidthMm)
        out["edge_width_mm"] = *edgeWidthMm;
    if (fitsThicknessMm)
        out["fits_thickness_mm"] = *fitsThicknessMm;
    if (colorFamily)
        out["color_family"] = colorFamily->toStdString();
    out["active"] = active;
    return out;
}
