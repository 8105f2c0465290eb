import QtQuick
import Tavrin

// A figure that counts to its value; the placeholder while the value is unknown (null).
AppText {
    id: root
    property var value: null
    property string placeholder: "—"

    text: counter.text
    maximumLineCount: 1
    wrapMode: Text.NoWrap

    CounterAnimator {
        id: counter
        value: root.value
        placeholder: root.placeholder
    }
}
