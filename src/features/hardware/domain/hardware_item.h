#pragma once
// One row of the furniture-hardware catalogue (hinges, runners, handles, legs, shelf supports and
// other fittings) with the technical values that tell fittings apart, read leniently: a value that
// does not read becomes none or its default, so a row always reads.
//
//   const HardwareItem item = HardwareItem::fromJson(row);
//   item.displayTitle()               // "Blum CLIP top · Петля накладная"
//   item.formattedCup(l10n)           // "Cup Ø35×11.5 mm", none without a cup diameter
//
// Measurements are written the same in every language (a whole value without a fraction, else the
// shortest decimal with a point); only the unit words follow the language.

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

class AppLocalizations;

enum class HardwareType { hinge, runner, handle, leg, shelfSupport, other };
enum class HingeOverlay { full, half, inset };
enum class MountingSystem { austrian, italian, german, mini };

namespace hardware {

inline constexpr std::array<HardwareType, 6> allTypes{HardwareType::hinge, HardwareType::runner,
                                                      HardwareType::handle, HardwareType::leg,
                                                      HardwareType::shelfSupport, HardwareType::other};
inline constexpr std::array<HingeOverlay, 3> allOverlays{HingeOverlay::full, HingeOverlay::half, HingeOverlay::inset};
inline constexpr std::array<MountingSystem, 4> allMountingSystems{MountingSystem::austrian, MountingSystem::italian,
                                                                  MountingSystem::german, MountingSystem::mini};

// The server's text of each value ("shelf_support" for shelf supports).
QString wire(HardwareType type);
QString wire(HingeOverlay overlay);
QString wire(MountingSystem system);

// Server texts are trimmed and compared in lower case. A type that is missing or unknown is
// `other` ("shelfsupport" is also a shelf support); an unknown overlay or system is none.
HardwareType hardwareTypeFromString(const std::optional<QString>& text);
std::optional<HingeOverlay> hingeOverlayFromString(const std::optional<QString>& text);
std::optional<MountingSystem> mountingSystemFromString(const std::optional<QString>& text);

// Labels in the active language. `other` has no label of its own: it shows its server text.
QString localizedKindChip(HardwareType type, const AppLocalizations& l10n);
QString localizedLabel(HingeOverlay overlay, const AppLocalizations& l10n);
QString installationExplanation(HingeOverlay overlay, const AppLocalizations& l10n);
QString localizedLabel(MountingSystem system, const AppLocalizations& l10n);

// 35.0 as "35", 10.5 as "10.5", 0.1 as "0.1", in every language.
QString numberText(double value);

}  // namespace hardware

struct HardwareItem {
    QString id;
    QString name;
    HardwareType hardwareType = HardwareType::other;
    std::optional<QString> brand;
    std::optional<QString> model;
    std::optional<HingeOverlay> overlay;
    std::optional<double> cupDiameterMm;
    std::optional<double> cupDepthMm;
    std::optional<MountingSystem> mountingSystem;
    std::optional<double> openingAngleDeg;
    std::optional<bool> softClose;
    std::optional<double> lengthMm;
    std::optional<double> loadKg;
    std::optional<double> holeSpacingMm;
    std::optional<QString> colour;
    bool active = true;

    bool operator==(const HardwareItem&) const = default;

    static HardwareItem fromJson(const Json& row);
    // The record's JSON form: optional members only when present, in the order they are read.
    Json toJson() const;

    // "<brand> <model> · <name>", "<model> · <name>", "<brand> · <name>", else the name.
    QString displayTitle() const;

    // Each none when its value is none.
    std::optional<QString> formattedLength(const AppLocalizations& l10n) const;
    std::optional<QString> formattedLoad(const AppLocalizations& l10n) const;
    std::optional<QString> formattedHoleSpacing(const AppLocalizations& l10n) const;
    std::optional<QString> formattedSoftClose(const AppLocalizations& l10n) const;
    // None without a cup diameter (a depth alone says nothing): "Ø26 mm", "Cup Ø26×12.5 mm".
    std::optional<QString> formattedCup(const AppLocalizations& l10n) const;
    std::optional<QString> formattedOpeningAngle() const;
};

// One read of the catalogue, in the server's order.
struct HardwarePage {
    QList<HardwareItem> items;
    bool operator==(const HardwarePage&) const = default;
};

// What the hardware list is narrowed by; the empty filter shows everything.
struct HardwareFilter {
    std::optional<QString> query;
    std::optional<HardwareType> hardwareType;
    std::optional<HingeOverlay> overlay;

    bool operator==(const HardwareFilter&) const = default;

    // A blank query narrows nothing.
    bool isFiltered() const;
};
