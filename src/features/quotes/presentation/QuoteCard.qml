import QtQuick
import Tavrin

// One quotation: who it is for, its number, its status (or "Expired" once its day has come), its
// total and how long it is valid. Its marks were taken when its row was made.
EntityCard {
    // The row's roles (name, title, subtitle, chipLabel, chipIntent, meta); the card's own
    // properties take some of those names.
    required property var model

    objectName: "quoteCard"
    title: model.title
    subtitle: model.subtitle
    statusLabel: model.chipLabel
    statusIntent: model.chipIntent
    statusPlacement: StatusPlacement.Header
    metaData: model.meta
}
