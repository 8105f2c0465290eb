import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The one layout of the empty, error and success states: illustration, title, optional message and
// up to two buttons, centred and scrolling when the space is short. Not used by screens directly.
Flickable {
    id: root
    property int icon: Icon.Inbox
    property color color: Theme.outline
    property string title
    // Shown when `title` is empty.
    property string fallbackTitle
    readonly property string shownTitle: title.length > 0 ? title : fallbackTitle
    property string message
    property string primaryLabel
    property var primaryAction: null
    property string secondaryLabel
    property var secondaryAction: null
    property bool compact: false

    KitRules { id: rules }
    readonly property bool hasPrimary: rules.showsButton(primaryLabel, primaryAction)
    readonly property bool hasSecondary: rules.showsButton(secondaryLabel, secondaryAction)
    readonly property real inset: compact ? 16 : 48

    readonly property real _columnWidth: column.item ? column.item.implicitWidth : 0
    readonly property real _columnHeight: column.item ? column.item.implicitHeight : 0
    implicitWidth: _columnWidth + 2 * inset
    implicitHeight: _columnHeight + 2 * inset
    contentWidth: width
    contentHeight: Math.max(height, _columnHeight + 2 * inset)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    // The picture, the words and the buttons are made the first time the view shows: a screen holds an
    // error and an empty view for each of its reads, and most never show. One that shows only later
    // stands at once as it would have stood after its entrance.
    property bool _shown: false
    property bool _late: false
    property bool _complete: false
    Component.onCompleted: {
        _complete = true
        _shown = visible
    }
    onVisibleChanged: {
        if (_complete && visible && !_shown) {
            _late = true
            _shown = true
        }
    }

    Loader {
        id: column
        width: Math.max(0, root.width - 2 * root.inset)
        x: root.inset
        y: Math.max(root.inset, (root.height - implicitHeight) / 2)
        active: root._shown
        sourceComponent: columnComponent
    }

    Component {
        id: columnComponent
        ColumnLayout {
            spacing: 0

            StateIllustration {
                Layout.alignment: Qt.AlignHCenter
                still: root._late
                icon: root.icon
                color: root.color
                compact: root.compact
            }
            Entrance {
                index: 1
                still: root._late
                Layout.topMargin: root.compact ? 12 : 24
                Layout.fillWidth: true
                implicitHeight: titleText.implicitHeight
                AppText {
                    id: titleText
                    objectName: "stateTitle"
                    width: parent.width
                    text: root.shownTitle
                    textStyle: root.compact ? Theme.titleMedium : Theme.titleLarge
                    color: Theme.onSurface
                    horizontalAlignment: Text.AlignHCenter
                }
            }
            Entrance {
                index: 2
                still: root._late
                visible: rules.showsMessage(root.shownTitle, root.message)
                Layout.topMargin: 8
                Layout.fillWidth: true
                implicitHeight: messageText.implicitHeight
                AppText {
                    id: messageText
                    objectName: "stateMessage"
                    width: parent.width
                    text: root.message
                    textStyle: Theme.bodyMedium
                    color: Theme.onSurfaceVariant
                    horizontalAlignment: Text.AlignHCenter
                }
            }
            // The buttons exist only while there is one to show; most empty states have none.
            Loader {
                active: root.hasPrimary || root.hasSecondary
                visible: active
                Layout.topMargin: 24
                Layout.fillWidth: true
                sourceComponent: Entrance {
                    index: 3
                    still: root._late
                    implicitHeight: buttons.implicitHeight
                    // Side by side when both fit, else one above the other; a label too long for the width
                    // wraps inside its button.
                    Grid {
                        id: buttons
                        objectName: "stateButtons"
                        readonly property real room: parent.width
                        readonly property bool stacked: root.hasPrimary && root.hasSecondary
                                                        && primary.implicitWidth + secondary.implicitWidth + columnSpacing > room
                        x: Math.max(0, (parent.width - width) / 2)
                        columns: stacked ? 1 : 2
                        columnSpacing: 12
                        rowSpacing: 8
                        horizontalItemAlignment: Grid.AlignHCenter
                        AppButton {
                            id: primary
                            objectName: "statePrimary"
                            width: Math.min(implicitWidth, buttons.room)
                            visible: root.hasPrimary
                            variant: "tonal"
                            text: root.primaryLabel
                            onClicked: if (root.primaryAction) root.primaryAction()
                        }
                        AppButton {
                            id: secondary
                            objectName: "stateSecondary"
                            width: Math.min(implicitWidth, buttons.room)
                            visible: root.hasSecondary
                            variant: "text"
                            text: root.secondaryLabel
                            onClicked: if (root.secondaryAction) root.secondaryAction()
                        }
                    }
                }
            }
        }
    }
}
