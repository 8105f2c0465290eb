/*
 * Turns catalogue items and the current filter into what the hardware list displays. An item's
 * type picks a card variant, and the variant picks the icon, the status colour and which
 * measurements are listed. Filter chips are built with text keys, and the functions for a tap read
 * those same keys back into a choice, so both directions must agree on prefixes and wire texts.
 * Everything here is computed from its arguments and no state is kept.
 */
#include "features/hardware/presentation/hardware_content.h"

#include "core/design/icons.h"
#include "l10n/app_localizations.h"

namespace {

// The prefix tells which group a chip belongs to. Neither prefix may begin with the other, or a
// key of one group would pass the first test of the other.
const QString kTypePrefix = QStringLiteral("filter:type:");
const QString kOverlayPrefix = QStringLiteral("filter:overlay:");
const QString kAll = QStringLiteral("all");

// Callers pass a formatter's result straight in. A none leaves no gap: the entries added later
// simply move up.
void add(QList<HardwareMeta>& meta, int icon, const std::optional<QString>& text)
{
    if (text)
        meta.append(HardwareMeta{icon, *text});
}

QString subtitleOf(const HardwareItem& item)
{
    // The model comes first, then the brand, then the empty text: an item with only the brand
    // "Blum" has "Blum" as its subtitle.
    return item.model.value_or(item.brand.value_or(QString()));
}

// Used for the filter chips. The cards set their leading icon in their own switch, so a changed
// icon has to be changed in both places to stay the same.
int typeIcon(HardwareType type)
{
    switch (type) {
    case HardwareType::hinge: return Icons::DoorFront;
    case HardwareType::runner: return Icons::ViewSidebar;
    case HardwareType::handle: return Icons::DragHandle;
    case HardwareType::leg:
    case HardwareType::shelfSupport:
    case HardwareType::other: break;
    }
    return Icons::Hardware;
}

}  // namespace

HardwareCardVariant hardwareCardVariant(HardwareType type)
{
    switch (type) {
    case HardwareType::hinge: return HardwareCardVariant::hinge;
    case HardwareType::runner: return HardwareCardVariant::runner;
    case HardwareType::handle: return HardwareCardVariant::handle;
    // These types have no card of their own and leave the switch for the generic one.
    case HardwareType::leg:
    case HardwareType::shelfSupport:
    case HardwareType::other: break;
    }
    return HardwareCardVariant::generic;
}

HardwareCardContent HardwareCardContent::of(const HardwareItem& item, const AppLocalizations& l10n)
{
    HardwareCardContent card;
    card.id = item.id;
    card.variant = hardwareCardVariant(item.hardwareType);
    card.title = item.displayTitle();
    // Set for every variant before the switch, so a hinge without an overlay keeps its model or
    // brand as the subtitle.
    card.subtitle = subtitleOf(item);
    card.statusLabel = hardware::localizedKindChip(item.hardwareType, l10n);
    // The colour is shown as the catalogue writes it.
    const std::optional<QString> colour = item.colour;
    switch (card.variant) {
    case HardwareCardVariant::hinge:
        // How the door sits tells hinges apart better than the model does.
        if (item.overlay)
            card.subtitle = hardware::installationExplanation(*item.overlay, l10n);
        card.statusIntent = StatusIntent::info;
        card.leadingIcon = Icons::DoorFront;
        // The order of these calls is the order on the card. The overlay is tested before its
        // label is made, because the label needs a value; the explicit optional gives both
        // branches one type.
        add(card.meta, Icons::Layers,
            item.overlay ? std::optional<QString>(hardware::localizedLabel(*item.overlay, l10n)) : std::nullopt);
        add(card.meta, Icons::TurnRight, item.formattedOpeningAngle());
        add(card.meta, Icons::Circle, item.formattedCup(l10n));
        add(card.meta, Icons::Handyman,
            item.mountingSystem ? std::optional<QString>(hardware::localizedLabel(*item.mountingSystem, l10n))
                                : std::nullopt);
        add(card.meta, Icons::MotionSensorIdle, item.formattedSoftClose(l10n));
        add(card.meta, Icons::Palette, colour);
        break;
    case HardwareCardVariant::runner:
        card.statusIntent = StatusIntent::info;
        card.leadingIcon = Icons::ViewSidebar;
        // Only the runner sets this; the other variants keep the default of false. The runner's
        // filter chip is flipped in the same way.
        card.leadingMirrored = true;
        add(card.meta, Icons::Straighten, item.formattedLength(l10n));
        add(card.meta, Icons::Weight, item.formattedLoad(l10n));
        add(card.meta, Icons::MotionSensorIdle, item.formattedSoftClose(l10n));
        add(card.meta, Icons::Palette, colour);
        break;
    case HardwareCardVariant::handle:
        card.statusIntent = StatusIntent::neutral;
        card.leadingIcon = Icons::DragHandle;
        // A handle lists its hole spacing but not its length or load, even when the item has them:
        // length 160 with spacing 128 shows only the 128.
        add(card.meta, Icons::Straighten, item.formattedHoleSpacing(l10n));
        add(card.meta, Icons::Palette, colour);
        break;
    case HardwareCardVariant::generic:
        card.statusIntent = StatusIntent::neutral;
        card.leadingIcon = Icons::Hardware;
        add(card.meta, Icons::Straighten, item.formattedLength(l10n));
        add(card.meta, Icons::Weight, item.formattedLoad(l10n));
        add(card.meta, Icons::Palette, colour);
        break;
    }
    return card;
}

// The variant is not passed on, since its effect is already in the icon, colour and meta entries.
// The keys must match the names the view model gives its list, and the intent goes out as a name.
QVariantMap HardwareCardContent::toRow() const
{
    QVariantList metaRows;
    for (const HardwareMeta& m : meta)
        metaRows.append(QVariantMap{{QStringLiteral("icon"), m.icon}, {QStringLiteral("text"), m.text}});
    return QVariantMap{{QStringLiteral("id"), id},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("subtitle"), subtitle},
                       {QStringLiteral("chipLabel"), statusLabel},
                       {QStringLiteral("chipIntent"), statusIntentName(statusIntent)},
                       {QStringLiteral("leadingIcon"), leadingIcon},
                       {QStringLiteral("leadingMirrored"), leadingMirrored},
                       {QStringLiteral("meta"), metaRows}};
}

QList<ListChip> hardwareTypeChips(const HardwareFilter& filter, const AppLocalizations& l10n)
{
    struct Entry {
        HardwareType type;
        const char* label;
    };
    static const Entry entries[] = {{HardwareType::hinge, "hardwareHinges"},
                                    {HardwareType::runner, "hardwareRunners"},
                                    {HardwareType::handle, "hardwareHandles"},
                                    {HardwareType::leg, "hardwareLegs"},
                                    {HardwareType::shelfSupport, "hardwareShelfSupports"}};
    QList<ListChip> chips;
    // On exactly when no type is chosen. A type chip compares the optional with its type, which is
    // false for none, so this chip and a type chip are never on together.
    chips.append(ListChip{kTypePrefix + kAll, l10n.text(QStringLiteral("hardwareAllTypes")), 0, false,
                          !filter.hardwareType.has_value()});
    for (const Entry& entry : entries)
        chips.append(ListChip{kTypePrefix + hardware::wire(entry.type), l10n.text(QString::fromLatin1(entry.label)),
                              typeIcon(entry.type), entry.type == HardwareType::runner,
                              filter.hardwareType == entry.type});
    return chips;
}

QList<ListChip> hardwareOverlayChips(const HardwareFilter& filter, const AppLocalizations& l10n)
{
    QList<ListChip> chips;
    // None also differs from hinge, so the overlay chips are hidden while no type is chosen.
    if (filter.hardwareType != HardwareType::hinge)
        return chips;
    chips.append(ListChip{kOverlayPrefix + kAll, l10n.text(QStringLiteral("hardwareAnyOverlay")), 0, false,
                          !filter.overlay.has_value(), true});
    for (HingeOverlay overlay : hardware::allOverlays)
        chips.append(ListChip{kOverlayPrefix + hardware::wire(overlay), hardware::localizedLabel(overlay, l10n), 0,
                              false, filter.overlay == overlay});
    return chips;
}

// With `on` true, "filter:type:runner" gives a known choice of runner; with `on` false it gives a
// known none, which clears the type. "filter:overlay:full" is not known here, so the caller can
// try the overlay group next.
ChipChoice<HardwareType> hardwareTypeAfterTap(const QString& key, bool on)
{
    if (!key.startsWith(kTypePrefix))
        return {};
    const QString wire = key.mid(kTypePrefix.size());
    if (wire == kAll)
        return {true, std::nullopt};
    // `other` is passed over because no chip carries its key; a key ending in "other" is therefore
    // unknown.
    for (HardwareType type : hardware::allTypes)
        if (type != HardwareType::other && hardware::wire(type) == wire)
            return {true, on ? std::optional<HardwareType>(type) : std::nullopt};
    return {};
}

ChipChoice<HingeOverlay> hardwareOverlayAfterTap(const QString& key, bool on)
{
    if (!key.startsWith(kOverlayPrefix))
        return {};
    const QString wire = key.mid(kOverlayPrefix.size());
    if (wire == kAll)
        return {true, std::nullopt};
    // Every overlay has a chip, so none is passed over here.
    for (HingeOverlay overlay : hardware::allOverlays)
        if (hardware::wire(overlay) == wire)
            return {true, on ? std::optional<HingeOverlay>(overlay) : std::nullopt};
    return {};
}

ListEmptyState hardwareEmptyState(const HardwareFilter& filter, const AppLocalizations& l10n)
{
    // The flag tells whether clearing the filter is offered, which only makes sense while
    // something narrows the list.
    if (filter.isFiltered())
        return {l10n.text(QStringLiteral("hardwareNoneFoundTitle")), l10n.text(QStringLiteral("hardwareNoneFoundMessage")),
                true};
    return {l10n.text(QStringLiteral("hardwareEmptyTitle")), l10n.text(QStringLiteral("hardwareEmptyMessage")), false};
}
