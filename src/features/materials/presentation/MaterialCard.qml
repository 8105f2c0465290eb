import QtQuick
import Tavrin

// One board or edge band: its decor code and name, the manufacturer, its kind as a chip and the
// measurements that exist for its kind. Nothing to tap; the words come from MaterialCardContent.
EntityCard {
    id: card
    // The row's roles (key, title, subtitle, statusLabel, statusIntent, leadingIcon, meta); the
    // card's own properties take some of those names.
    required property var model

    objectName: card.model.key
    title: card.model.title
    subtitle: card.model.subtitle
    statusLabel: card.model.statusLabel
    statusIntent: card.model.statusIntent
    statusPlacement: StatusPlacement.Header
    metaData: card.model.meta
    leading: Component {
        AppIcon {
            icon: card.model.leadingIcon
            size: 24
            color: Theme.primary
        }
    }
}
