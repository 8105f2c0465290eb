#include "features/materials/domain/material_item.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

// Any present, non-null value in its text form, trimmed; a blank result is none.
std::optional<QString> optionalText(const Json& row, std::string_view key)
{
    const Json* value = json::present(row, key);
    if (!value)
        return std::nullopt;
    const QString text = json::textForm(*value).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// The first of two keys that is present and not null, in its text form and trimmed; a present
// blank text stays blank (it is what the server holds).
std::optional<QString> firstText(const Json& row, std::initializer_list<std::string_view> keys)
{
    const Json* value = json::firstPresent(row, keys);
    if (!value)
        return std::nullopt;
    return json::textForm(*value).trimmed();
}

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
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < kIntegerLimit)
        return QString::number(static_cast<qint64>(value));
    return json::realText(value);
}

std::optional<double> realOf(const Json* value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number()) {
        const double d = value->get<double>();
        return std::isfinite(d) ? std::optional(d) : std::nullopt;
    }
    if (!value->is_string())
        return std::nullopt;
    static const QRegularExpression plain(QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString trimmed = QString::fromStdString(value->get<std::string>()).trimmed();
    if (!plain.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = trimmed.toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional(d) : std::nullopt;
}

std::optional<qint64> integerOf(const Json* value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number_integer())
        return value->is_number_unsigned() && value->get<quint64>() > quint64(std::numeric_limits<qint64>::max())
                   ? std::nullopt
                   : std::optional(value->get<qint64>());
    if (value->is_number()) {
        // std::round rounds halves away from zero.
        const double rounded = std::round(value->get<double>());
        if (!std::isfinite(rounded) || std::fabs(rounded) >= kIntegerLimit)
            return std::nullopt;
        return static_cast<qint64>(rounded);
    }
    if (!value->is_string())
        return std::nullopt;
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = QString::fromStdString(value->get<std::string>()).trimmed();
    if (!whole.match(trimmed).hasMatch())
        return std::nullopt;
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
    item.id = firstText(row, {"id", "name"}).value_or(QString());
    item.name = firstText(row, {"name", "material_name"}).value_or(item.id);
    const Json* kind = json::present(row, "kind");
    item.kind = materials::kindFromString(kind ? std::optional(json::textForm(*kind)) : std::nullopt);
    item.manufacturer = optionalText(row, "manufacturer");
    item.decorCode = optionalText(row, "decor_code");
    item.thicknessMm = materials::realOf(json::present(row, "thickness_mm"));
    item.sheetWidthMm = materials::integerOf(json::present(row, "sheet_width_mm"));
    item.sheetHeightMm = materials::integerOf(json::present(row, "sheet_height_mm"));
    item.edgeWidthMm = materials::realOf(json::present(row, "edge_width_mm"));
    item.fitsThicknessMm = materials::realOf(json::present(row, "fits_thickness_mm"));
    item.colorFamily = optionalText(row, "color_family");
    item.active = json::isActive(row, "active");
    return item;
}

Json MaterialItem::toJson() const
{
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
