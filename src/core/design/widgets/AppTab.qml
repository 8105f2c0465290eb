import QtQml

// One tab of an AppScreen: its label and the view shown under it (made when first shown).
QtObject {
    property string label
    default property Component child
}
