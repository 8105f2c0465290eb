#pragma once
// What the hardware screen shows, decided here so that QML only lays it out: each card by its
// variant, the filter chips and the empty list's words.
//
//   const HardwareCardContent card = HardwareCardContent::of(item, l10n);
//   card.toRow()        // what HardwareCard.qml reads
//   hardwareTypeChips(filter, l10n)      // ListChips
//   hardwareOverlayChips(filter, l10n)   // empty unless hinges are chosen

#include "core/design/status_colors.h"
#include "core/presentation/list_chip.h"
#include "core/presentation/list_empty_state.h"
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

// The filter chips: keys "filter:type:hinge" ..., "filter:overlay:full" ...; a runner's icon flips in
// right-to-left layouts. "All types" and the five types; `other` has no chip.
QList<ListChip> hardwareTypeChips(const HardwareFilter& filter, const AppLocalizations& l10n);
// "Any overlay" and the three overlays, only while hinges are chosen; they start a group of their own.
QList<ListChip> hardwareOverlayChips(const HardwareFilter& filter, const AppLocalizations& l10n);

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

// The empty list: "No hardware found" with "Clear filter" while anything filters, else the empty
// catalogue.
ListEmptyState hardwareEmptyState(const HardwareFilter& filter, const AppLocalizations& l10n);
