/*
 * Turns a catalogue row into a typed item, writes it back as JSON, and words its values for
 * display. Reading goes from raw text through the cleaning and lookup helpers to an enum, and
 * writing uses the same wire texts the lookup compares with. The formatters pass a missing value
 * on as none, so a caller can leave it out without testing the field itself. Numbers are turned
 * into text here first, and translations only place that text among their words.
 */
#include "features/hardware/domain/hardware_item.h"

#include "l10n/app_localizations.h"

#include <QLocale>
#include <cmath>

namespace hardware {

namespace {

// None becomes the empty text, which equals no wire text, so a missing value ends the same way as
// an unknown one.
QString cleaned(const std::optional<QString>& text) { return text.value_or(QString()).trimmed().toLower(); }

// Reads a text by searching for the value whose wire text equals it, so each spelling is kept in
// one place. The comparison is exact, so the text must already be cleaned. A new enum value has to
// be added to its array as well, or it can be written but not read back.
template <class E, size_t N>
std::optional<E> byWire(const std::array<E, N>& values, const QString& text)
{
    for (E value : values)
        if (wire(value) == text)
            return value;
    return std::nullopt;
}

}  // namespace

QString wire(HardwareType type)
{
    switch (type) {
    case HardwareType::hinge: return QStringLiteral("hinge");
    case HardwareType::runner: return QStringLiteral("runner");
    case HardwareType::handle: return QStringLiteral("handle");
    case HardwareType::leg: return QStringLiteral("leg");
    case HardwareType::shelfSupport: return QStringLiteral("shelf_support");
    // The last value leaves the switch and shares the return below, so the function returns a text
    // on every path.
    case HardwareType::other: break;
    }
    return QStringLiteral("other");
}

QString wire(HingeOverlay overlay)
{
    switch (overlay) {
    case HingeOverlay::full: return QStringLiteral("full");
    case HingeOverlay::half: return QStringLiteral("half");
    case HingeOverlay::inset: break;
    }
    return QStringLiteral("inset");
}

QString wire(MountingSystem system)
{
    switch (system) {
    case MountingSystem::austrian: return QStringLiteral("austrian");
    case MountingSystem::italian: return QStringLiteral("italian");
    case MountingSystem::german: return QStringLiteral("german");
    case MountingSystem::mini: break;
    }
    return QStringLiteral("mini");
}

HardwareType hardwareTypeFromString(const std::optional<QString>& text)
{
    const QString key = cleaned(text);
    // Older catalogue rows write the shelf support without its underscore.
    if (key == QLatin1String("shelfsupport"))
        return HardwareType::shelfSupport;
    // An unknown text is not kept: "drawer" reads as `other`, and writing that item back gives
    // "other".
    return byWire(allTypes, key).value_or(HardwareType::other);
}

std::optional<HingeOverlay> hingeOverlayFromString(const std::optional<QString>& text)
{
    // There is no fallback here as there is for the type: an unknown overlay stays none, and the
    // item's JSON then leaves the key out.
    return byWire(allOverlays, cleaned(text));
}

std::optional<MountingSystem> mountingSystemFromString(const std::optional<QString>& text)
{
    return byWire(allMountingSystems, cleaned(text));
}

QString localizedKindChip(HardwareType type, const AppLocalizations& l10n)
{
    switch (type) {
    case HardwareType::hinge: return l10n.text(QStringLiteral("hardwareKindHinge"));
    case HardwareType::runner: return l10n.text(QStringLiteral("hardwareKindRunner"));
    case HardwareType::handle: return l10n.text(QStringLiteral("hardwareKindHandle"));
    case HardwareType::leg: return l10n.text(QStringLiteral("hardwareKindLeg"));
    case HardwareType::shelfSupport: return l10n.text(QStringLiteral("hardwareKindShelfSupport"));
    // Returned as its wire text below, without asking the translations.
    case HardwareType::other: break;
    }
    return wire(HardwareType::other);
}

QString localizedLabel(HingeOverlay overlay, const AppLocalizations& l10n)
{
    switch (overlay) {
    case HingeOverlay::full: return l10n.text(QStringLiteral("hardwareOverlayFull"));
    case HingeOverlay::half: return l10n.text(QStringLiteral("hardwareOverlayHalf"));
    case HingeOverlay::inset: break;
    }
    return l10n.text(QStringLiteral("hardwareOverlayInset"));
}

QString installationExplanation(HingeOverlay overlay, const AppLocalizations& l10n)
{
    switch (overlay) {
    case HingeOverlay::full: return l10n.text(QStringLiteral("hardwareOverlayFullExplanation"));
    case HingeOverlay::half: return l10n.text(QStringLiteral("hardwareOverlayHalfExplanation"));
    case HingeOverlay::inset: break;
    }
    return l10n.text(QStringLiteral("hardwareOverlayInsetExplanation"));
}

QString localizedLabel(MountingSystem system, const AppLocalizations& l10n)
{
    switch (system) {
    case MountingSystem::austrian: return l10n.text(QStringLiteral("hardwareMountingAustrian"));
    case MountingSystem::italian: return l10n.text(QStringLiteral("hardwareMountingItalian"));
    case MountingSystem::german: return l10n.text(QStringLiteral("hardwareMountingGerman"));
    case MountingSystem::mini: break;
    }
    return l10n.text(QStringLiteral("hardwareMountingMini"));
}

QString numberText(double value)
{
    // Whole values within the exact range of a double are written without a fraction.
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 9007199254740992.0)
        return QString::number(qint64(value));
    // The shortest precision writes the fewest digits that still read back as the same double, so
    // 0.1 stays "0.1" and shows no binary rounding. The 'f' form keeps exponents out of the text.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

}  // namespace hardware

namespace {

// A number as JSON: whole values as integers, as the server writes them.
Json numberJson(double value)
{
    // No separate test for finite values is needed: NaN never equals its own floor, and infinity
    // fails the bound.
    if (std::floor(value) == value && std::fabs(value) < 9007199254740992.0)
        return Json(qint64(value));
    return Json(value);
}

}  // namespace

HardwareItem HardwareItem::fromJson(const Json& row)
{
    // "id" is preferred and "name" stands in for it, so a row with only the name "H-7" gets "H-7"
    // as both its id and its name.
    HardwareItem item;
    // The first key present decides, also when its text is blank: that is what the server holds.
    item.id = json::firstText(row, {"id", "name"}, json::asWritten).value_or(QString()).trimmed();
    // Read after the id because it falls back to it: a row with neither name key shows its id as
    // the name.
    item.name = json::firstText(row, {"name", "hardware_name"}, json::asWritten).value_or(item.id).trimmed();
    item.hardwareType = hardware::hardwareTypeFromString(json::text(row, "hardware_type"));
    item.brand = json::text(row, "brand");
    item.model = json::text(row, "model");
    item.overlay = hardware::hingeOverlayFromString(json::text(row, "overlay"));
    item.cupDiameterMm = json::number(row, "cup_diameter_mm");
    item.cupDepthMm = json::number(row, "cup_depth_mm");
    item.mountingSystem = hardware::mountingSystemFromString(json::text(row, "mounting_system"));
    item.openingAngleDeg = json::number(row, "opening_angle_deg");
    // Three states: the words true/false, yes/no and 1/0 in any case; anything else says nothing.
    item.softClose = json::flag(row, "soft_close", true);
    item.lengthMm = json::number(row, "length_mm");
    item.loadKg = json::number(row, "load_kg");
    item.holeSpacingMm = json::number(row, "hole_spacing_mm");
    item.colour = json::text(row, "colour");
    item.active = json::isActive(row, "active");
    return item;
}

Json HardwareItem::toJson() const
{
    Json out = Json::object();
    out["id"] = id.toStdString();
    out["name"] = name.toStdString();
    out["hardware_type"] = hardware::wire(hardwareType).toStdString();
    // These two helpers leave the key out for none instead of writing null. They hold `out` by
    // reference, so they are of use only within this call.
    auto text = [&out](const char* key, const std::optional<QString>& value) {
        if (value)
            out[key] = value->toStdString();
    };
    auto number = [&out](const char* key, const std::optional<double>& value) {
        if (value)
            out[key] = numberJson(*value);
    };
    text("brand", brand);
    text("model", model);
    if (overlay)
        out["overlay"] = hardware::wire(*overlay).toStdString();
    number("cup_diameter_mm", cupDiameterMm);
    number("cup_depth_mm", cupDepthMm);
    if (mountingSystem)
        out["mounting_system"] = hardware::wire(*mountingSystem).toStdString();
    number("opening_angle_deg", openingAngleDeg);
    // This tests whether the value is known, not whether it is true: a stored false is written as
    // false, and only none leaves the key out.
    if (softClose)
        out["soft_close"] = *softClose;
    number("length_mm", lengthMm);
    number("load_kg", loadKg);
    number("hole_spacing_mm", holeSpacingMm);
    text("colour", colour);
    out["active"] = active;
    return out;
}

// Only the presence of brand and model is tested. The case with both comes first, since either of
// the later tests would also accept such an item and drop one of the two parts.
QString HardwareItem::displayTitle() const
{
    const QString separator = QStringLiteral(" \u00B7 ");
    if (brand && model)
        return *brand + QLatin1Char(' ') + *model + separator + name;
    if (model)
        return *model + separator + name;
    if (brand)
        return *brand + separator + name;
    return name;
}

std::optional<QString> HardwareItem::formattedLength(const AppLocalizations& l10n) const
{
    // Tests presence, not size: a length of 0 is a known value and is formatted as "0" with its
    // unit. The load and hole spacing below follow the same rule.
    if (!lengthMm)
        return std::nullopt;
    // The number is handed over as finished text, so the translation decides the unit and word
    // order but not the digits.
    return l10n.format(QStringLiteral("hardwareMillimetres"), {{QStringLiteral("n"), hardware::numberText(*lengthMm)}});
}

std::optional<QString> HardwareItem::formattedLoad(const AppLocalizations& l10n) const
{
    if (!loadKg)
        return std::nullopt;
    return l10n.format(QStringLiteral("hardwareLoad"), {{QStringLiteral("n"), hardware::numberText(*loadKg)}});
}

std::optional<QString> HardwareItem::formattedHoleSpacing(const AppLocalizations& l10n) const
{
    if (!holeSpacingMm)
        return std::nullopt;
    return l10n.format(QStringLiteral("hardwareHoleSpacing"),
                       {{QStringLiteral("n"), hardware::numberText(*holeSpacingMm)}});
}

std::optional<QString> HardwareItem::formattedSoftClose(const AppLocalizations& l10n) const
{
    if (!softClose)
        return std::nullopt;
    // A known false gets words of its own, so "without soft close" stays distinct from "not
    // stated", which is none.
    return l10n.text(*softClose ? QStringLiteral("hardwareSoftClose") : QStringLiteral("hardwareNoSoftClose"));
}

// The diameter decides whether there is a text at all, and the depth only which pattern is used:
// 35 with 11.5 fills both placeholders, 35 alone fills just "d", and 11.5 alone gives none.
std::optional<QString> HardwareItem::formattedCup(const AppLocalizations& l10n) const
{
    if (!cupDiameterMm)
        return std::nullopt;
    const QString d = hardware::numberText(*cupDiameterMm);
    if (!cupDepthMm)
        return l10n.format(QStringLiteral("hardwareCupDiameter"), {{QStringLiteral("d"), d}});
    return l10n.format(QStringLiteral("hardwareCup"),
                       {{QStringLiteral("d"), d}, {QStringLiteral("depth"), hardware::numberText(*cupDepthMm)}});
}

std::optional<QString> HardwareItem::formattedOpeningAngle() const
{
    if (!openingAngleDeg)
        return std::nullopt;
    // A number with a degree sign has no words to translate, so no language is needed: 110.0
    // becomes "110°".
    return hardware::numberText(*openingAngleDeg) + QChar(0x00B0);
}

bool HardwareFilter::isFiltered() const
{
    // The type and overlay count by being set, whatever their value, while the query must hold
    // more than spaces. A query of two spaces with nothing else set is not filtered; the same
    // query with a type chosen is.
    return (query && !query->trimmed().isEmpty()) || hardwareType.has_value() || overlay.has_value();
}
