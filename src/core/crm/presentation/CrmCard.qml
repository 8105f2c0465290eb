import QtQuick
import Tavrin

// One lead or deal in a list, from a row of its list view model: title, subtitle, the stage chip
// beside the title and the metadata items. Lists that open the record set `tappable` and handle
// `tapped()`.
EntityCard {
    id: card
    required property var model
    title: model.title
    subtitle: model.subtitle
    statusLabel: model.statusLabel
    statusIntent: model.statusIntent === undefined ? null : model.statusIntent
    statusPlacement: StatusPlacement.Header
    metaData: model.meta
}
