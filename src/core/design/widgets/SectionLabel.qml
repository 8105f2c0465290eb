import QtQuick
import Tavrin

// A section heading: the text upper-cased in the overline style, with 8 of space below it.
Item {
    id: root
    property string text
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight + 8
    Accessible.role: Accessible.Heading
    Accessible.name: text

    AppText {
        id: label
        width: parent.width
        text: root.text.toLocaleUpperCase(Qt.locale(L.language))
        textStyle: Theme.overline(Theme.labelSmall)
        color: Theme.outline
        Accessible.ignored: true
    }
}
