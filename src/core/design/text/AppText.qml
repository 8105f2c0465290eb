import QtQuick
import Tavrin

// Every text of the kit: a style of the type scale, plain text only, and readable by screen readers.
Text {
    id: root
    property var textStyle: Theme.bodyMedium

    font: textStyle.font
    lineHeight: textStyle.lineHeight
    lineHeightMode: Text.FixedHeight
    color: textStyle.color
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    elide: maximumLineCount > 0 && maximumLineCount < 1000 ? Text.ElideRight : Text.ElideNone
    verticalAlignment: Text.AlignVCenter

    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
