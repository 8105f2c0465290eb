import QtQuick
import Tavrin

// One fitting of the hardware catalogue. What it shows depends on its type (a hinge's overlay and
// cup, a runner's length and load, a handle's hole spacing); hardware_content.h decides all of it.
EntityCard {
    id: card
    // The row's roles (id, title, subtitle, chipLabel, chipIntent, leadingIcon, leadingMirrored,
    // meta); the card's own properties take some of those names.
    required property var model

    objectName: "hardware:" + model.id
    title: model.title
    subtitle: model.subtitle
    statusLabel: model.chipLabel
    statusIntent: model.chipIntent
    statusPlacement: StatusPlacement.Header
    metaData: model.meta
    leading: Component {
        AppIcon {
            icon: card.model.leadingIcon
            mirrored: card.model.leadingMirrored
            size: 24
            color: Theme.primary
        }
    }
}
