#pragma once
// What the hardware screen shows, decided here so that QML only lays it out: each card by its
// variant, the filter chips and the empty list's words.
//
//   const HardwareCardContent card = HardwareCardContent::of(item, l10n);
//   card.toRow()        // what HardwareCard.qml reads
//   hardwareTypeChips(filter, l10n)      // {key, label, icon, mirrored, selected}
//   hardwareOverlayChips(filter, l10n)   // empty unless hinges are chosen

#include "core/design/status_colors.h"
#include "features/hardware/domain/hardware_item.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

class AppLocalizations;

// The four cards: legs, shelf supports and other fittings share the generic one.
enum class HardwareCardVariant { hinge, runner, handle, generic };

HardwareCardVariant hardwareCardVariant(HardwareType type);

struct HardwareMeta {
    int icon = 0;
    QString text;
    bool operator==(const HardwareMeta&) const = default;
};

struct HardwareCardContent {
    QString id;
    HardwareCardVariant variant = HardwareCardVariant::generic;
    QString title;
    QString subtitle;  // "" for none
    QString statusLabel;
    StatusIntent statusIntent = StatusIntent::neutral;
    int leadingIcon = 0;
    bool leadingMirrored = false;  // flipped in right-to-left layouts
    QList<HardwareMeta> meta;      // in order, only those with a text

    bool operator==(const HardwareCardContent&) const = default;

    static HardwareCardContent of(const HardwareItem& item, const AppLocalizations& l10n);
    // id, title, subtitle, chipLabel, chipIntent, leadingIcon, leadingMirrored, meta [{icon, text}].
    QVariantMap toRow() const;
};

// One filter chip: key "filter:type:hinge", its label, its leading icon (0 for none), whether that
// icon flips in right-to-left layouts, and whether the filter has it chosen.
struct HardwareChip {
    QString key;
    QString label;
    int icon = 0;
    bool mirrored = false;
    bool selected = false;

    bool operator==(const HardwareChip&) const = default;
    QVariantMap toMap() const;
};

// "All types" and the five types; `other` has no chip.
QList<HardwareChip> hardwareTypeChips(const HardwareFilter& filter, const AppLocalizations& l10n);
// "Any overlay" and the three overlays, only while hinges are chosen.
QList<HardwareChip> hardwareOverlayChips(const HardwareFilter& filter, const AppLocalizations& l10n);

// What a chip's tap chooses for its group: `known` is false for a key that names no chip of it.
template <class T>
struct ChipChoice {
    bool known = false;
    std::optional<T> value;  // none: the group is cleared
};

// The choice after a chip's tap, given the chip's new state. "All types" and "Any overlay" clear
// their group whatever the state.
ChipChoice<HardwareType> hardwareTypeAfterTap(const QString& key, bool on);
ChipChoice<HingeOverlay> hardwareOverlayAfterTap(const QString& key, bool on);

struct HardwareEmptyContent {
    QString title;
    QString message;
    bool canClearFilter = false;

    bool operator==(const HardwareEmptyContent&) const = default;
    static HardwareEmptyContent of(const HardwareFilter& filter, const AppLocalizations& l10n);
};
