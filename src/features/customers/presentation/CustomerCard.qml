import QtQuick
import Tavrin

// One customer of the list: its name (flying into the customer page's header), industry, territory
// and head count. A tap, Enter or Space opens the page.
EntityCard {
    id: card
    // The row's roles (name, title, subtitle, meta, path, heroId); the card's own properties take
    // those names.
    required property var model

    objectName: "customerCard"
    title: model.title
    subtitle: model.subtitle
    metaData: model.meta
    heroId: model.heroId
    tappable: true
    onTapped: Navigation.push(card.model.path)
}
