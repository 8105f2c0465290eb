import QtQuick
import QtQuick.Controls
import Tavrin

// The search box of the list screens. Typing reports the text once the user pauses (`debounce`,
// 300 ms after the last key); the clear button and a recent search report at once. With a
// `historyKey` the field keeps that scope's recent searches and offers them while it is empty and
// focused. `initialValue` is read once, when the field is made; `reset(text)` changes the text later
// without reporting it.
FocusScope {
    id: root
    // Reports the search text (handler `onChanged`).
    signal changed(string text)
    property string hint: ""
    property string initialValue: ""
    property string historyKey: ""
    property int debounce: 300
    // Tests drive the pause with a ManualClock.
    property alias clock: debouncer.clock

    readonly property alias text: field.text
    readonly property alias field: field
    readonly property bool stripShown: root.historyKey.length > 0 && field.activeFocus
                                       && field.text.length === 0 && history.entries.length > 0

    implicitWidth: 280
    implicitHeight: field.height + strip.height

    Debouncer {
        id: debouncer
        interval: root.debounce
        onFired: (text) => root.changed(text)
    }
    RecentSearches {
        id: history
        scope: root.historyKey
    }

    function _remember(text) {
        if (root.historyKey.length > 0)
            history.record(text)
    }
    function clear() {
        debouncer.cancel()
        field.clear()
        root.changed("")
    }
    // Shows `text` without reporting it, and drops a report still waiting: the list's filter was
    // changed elsewhere (its "Clear filter") and the box follows it.
    function reset(text) {
        debouncer.cancel()
        if (field.text !== text)
            field.text = text
    }
    function _apply(text) {
        debouncer.cancel()
        field.text = text
        field.cursorPosition = text.length
        root.changed(text)
        root._remember(text)
        field.focus = false
        root.focus = false
    }

    Component.onCompleted: field.text = root.initialValue

    AppTextField {
        id: field
        objectName: "searchField"
        width: root.width
        focus: true
        placeholderText: root.hint.length > 0 ? root.hint : L.searchFieldHint
        leftPadding: 12 + 20 + 12
        rightPadding: 48
        inputMethodHints: Qt.ImhNoPredictiveText
        EnterKey.type: Qt.EnterKeySearch
        Accessible.role: Accessible.EditableText
        Accessible.name: placeholderText

        onTextEdited: debouncer.push(text)
        onAccepted: root._remember(text)
        onActiveFocusChanged: if (!activeFocus) root._remember(text)

        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            icon: Icon.Search
            size: 20
            color: Theme.onSurfaceVariant
        }
        // The clear button, or an empty 48 by 48 box, cross-fading.
        Item {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            AppIconButton {
                id: clearButton
                objectName: "searchClearButton"
                anchors.fill: parent
                iconGlyph: Icon.Close
                iconSize: 20
                tooltip: L.searchFieldClear
                focusPolicy: Qt.NoFocus
                readonly property bool shown: field.text.length > 0
                enabled: shown
                visible: opacity > 0
                opacity: shown ? 1 : 0
                Behavior on opacity {
                    NumberAnimation {
                        duration: Motion.reducedMotion ? 0 : 200
                        easing.type: clearButton.shown ? Easing.OutCubic : Easing.InCubic
                    }
                }
                onClicked: root.clear()
            }
        }
    }

    // The recent searches: chips in the history's order, then "Clear history".
    Item {
        id: strip
        objectName: "recentStrip"
        anchors.top: field.bottom
        width: root.width
        clip: true
        height: root.stripShown ? flow.implicitHeight + 8 : 0
        visible: height > 0
        Behavior on height { NumberAnimation { duration: Motion.reducedMotion ? 0 : 200; easing.type: Easing.InOutCubic } }

        Flow {
            id: flow
            y: 8
            width: parent.width
            spacing: 8
            Repeater {
                model: root.stripShown ? history.entries : []
                delegate: AbstractButton {
                    id: chip
                    required property string modelData
                    objectName: "recentChip"
                    text: modelData
                    height: 32
                    focusPolicy: Qt.NoFocus
                    leftPadding: 8
                    rightPadding: 12
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData
                    contentItem: Row {
                        spacing: 8
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: Icon.Schedule
                            size: 16
                            color: Theme.onSurfaceVariant
                        }
                        AppText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData
                            textStyle: Theme.labelLarge
                            color: Theme.onSurfaceVariant
                            maximumLineCount: 1
                            wrapMode: Text.NoWrap
                            Accessible.ignored: true
                        }
                    }
                    background: Rectangle {
                        radius: 8
                        color: chip.down ? Theme.alpha(Theme.onSurfaceVariant, 0.12)
                                         : chip.hovered ? Theme.alpha(Theme.onSurfaceVariant, 0.08) : "transparent"
                        border.width: 1
                        border.color: Theme.outlineVariant
                    }
                    onClicked: root._apply(modelData)
                }
            }
            AppButton {
                objectName: "clearHistoryButton"
                height: 32
                variant: "text"
                focusPolicy: Qt.NoFocus
                text: L.searchFieldClearHistory
                onClicked: history.clear()
            }
        }
    }
}
