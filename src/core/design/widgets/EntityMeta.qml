import QtQml

// One item of an EntityCard's metadata row: a glyph and a short text.
QtObject {
    property int icon: 0
    property string text
}
